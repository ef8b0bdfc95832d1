// Delayed calls with mixed delays, beside a binary heap of std::function doing the same schedules
// and fires in the same run; our heap allocations per call are counted once the queue is full.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <queue>
#include <random>
#include <vector>

#include "Paired.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

namespace {
std::atomic<size_t> allocations{0};
}  // namespace

// The replacements pair malloc with free; GCC 12 sees the replaced operator new at the call of
// free and warns of a mismatch that is not there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kCallers = 100;
constexpr int kCallsPerFrame = 1000;
constexpr double kFrame = 0.02;

class BenchCaller : public Component {
public:
    static void Reflect(Reflector<BenchCaller>& r) { r.Method("Fire", &BenchCaller::Fire); }
    int fired = 0;
    void Fire() { ++fired; }
};

// Delays spread evenly over 0…2 s, so the queue holds about 100 frames' worth of calls at once and
// every frame's batch lands all over it.
std::vector<float> MixedDelays() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(0.0f, 2.0f);
    std::vector<float> delays(4096);
    for (float& x : delays) x = d(rng);
    return delays;
}

struct PeerItem {
    double due;
    uint64_t order;
    std::function<void()> fire;
};
struct PeerLater {
    bool operator()(const PeerItem& a, const PeerItem& b) const {
        return a.due > b.due || (a.due == b.due && a.order > b.order);
    }
};

void BM_DelayedCallsMixedDelays(benchmark::State& state) {
    RegisterType<BenchCaller>("BenchCaller");
    const std::vector<float> delays = MixedDelays();

    World world;
    std::vector<BenchCaller*> callers;
    callers.reserve(kCallers);
    for (int i = 0; i < kCallers; ++i)
        callers.push_back(&world.CreateObject("c").AddComponent<BenchCaller>());
    world.Frame(kFrame);
    size_t isleNext = 0;
    auto isleFrame = [&] {
        for (int i = 0; i < kCallsPerFrame; ++i)
            callers[static_cast<size_t>(i % kCallers)]->CallLater("Fire",
                                                                  delays[isleNext++ & 4095]);
        world.Frame(kFrame);
    };

    std::vector<BenchCaller> peerCallers(kCallers);
    std::priority_queue<PeerItem, std::vector<PeerItem>, PeerLater> peer;
    double peerNow = 0;
    uint64_t peerOrder = 0;
    size_t peerNext = 0;
    auto peerFrame = [&] {
        for (int i = 0; i < kCallsPerFrame; ++i) {
            BenchCaller* c = &peerCallers[static_cast<size_t>(i % kCallers)];
            peer.push({peerNow + delays[peerNext++ & 4095], peerOrder++, [c] { c->Fire(); }});
        }
        peerNow += kFrame;
        while (!peer.empty() && peer.top().due <= peerNow + 1e-6) {
            // The heap's top is const; taking the callable out is what a real user does too.
            std::function<void()> fire = std::move(const_cast<PeerItem&>(peer.top()).fire);
            peer.pop();
            fire();
        }
    };

    // Reach the steady state before timing: about two seconds of calls waiting, and the wheel's
    // slots grown to the crowds they carry.
    for (int i = 0; i < 2000; ++i) {
        isleFrame();
        peerFrame();
    }
    // Ours alone, untimed: heap allocations per call once the queue has reached its size.
    const size_t before = allocations.load();
    for (int i = 0; i < 100; ++i) isleFrame();
    const double allocsPerCall =
        static_cast<double>(allocations.load() - before) / (100.0 * kCallsPerFrame);

    size_t frames = 0;
    Paired(
        state,
        [&] {
            isleFrame();
            ++frames;
        },
        peerFrame);
    state.counters["isle_ns_per_call"] = state.counters["isle_us"] * 1000.0 / kCallsPerFrame;
    state.counters["raw_ns_per_call"] = state.counters["raw_us"] * 1000.0 / kCallsPerFrame;
    state.counters["isle_allocs_per_call"] = allocsPerCall;
    benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_DelayedCallsMixedDelays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
