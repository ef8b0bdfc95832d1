// Engine core speed, each figure beside a reference measured in the same run.
#include <benchmark/benchmark.h>

#include "Paired.h"

#include <algorithm>
#include <array>
#include <coroutine>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/JsonReader.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kTypes = 8;

// Eight component types with the same small per-frame work.
template <int N>
class Ticker : public Component {
public:
    float value = 0;
    static constexpr Phases kPhases = Phases::Tick;
    void Tick() { value += Time::DeltaTime() * static_cast<float>(N + 1); }
};

void AddTicker(SceneObject& o, int type) {
    switch (type) {
        case 0:
            o.AddComponent<Ticker<0>>();
            break;
        case 1:
            o.AddComponent<Ticker<1>>();
            break;
        case 2:
            o.AddComponent<Ticker<2>>();
            break;
        case 3:
            o.AddComponent<Ticker<3>>();
            break;
        case 4:
            o.AddComponent<Ticker<4>>();
            break;
        case 5:
            o.AddComponent<Ticker<5>>();
            break;
        case 6:
            o.AddComponent<Ticker<6>>();
            break;
        default:
            o.AddComponent<Ticker<7>>();
            break;
    }
}

// The reference: the plain engine loop, a virtual call per individually allocated object.
struct Behaviour {
    virtual ~Behaviour() = default;
    virtual void Tick() = 0;
};
template <int N>
struct VirtualTicker : Behaviour {
    float value = 0;
    void Tick() override { value += Time::DeltaTime() * static_cast<float>(N + 1); }
};
std::unique_ptr<Behaviour> MakeVirtual(int type) {
    switch (type) {
        case 0:
            return std::make_unique<VirtualTicker<0>>();
        case 1:
            return std::make_unique<VirtualTicker<1>>();
        case 2:
            return std::make_unique<VirtualTicker<2>>();
        case 3:
            return std::make_unique<VirtualTicker<3>>();
        case 4:
            return std::make_unique<VirtualTicker<4>>();
        case 5:
            return std::make_unique<VirtualTicker<5>>();
        case 6:
            return std::make_unique<VirtualTicker<6>>();
        default:
            return std::make_unique<VirtualTicker<7>>();
    }
}

// Objects carry mixed component types, as a scene does: the type of the i-th is a fixed shuffle.
int TypeOf(int i) {
    return static_cast<int>((static_cast<unsigned>(i) * 2654435761u) >> 29) % kTypes;
}

void RegisterTickers() {
    RegisterType<Ticker<0>>("Ticker<0>");
    RegisterType<Ticker<1>>("Ticker<1>");
    RegisterType<Ticker<2>>("Ticker<2>");
    RegisterType<Ticker<3>>("Ticker<3>");
    RegisterType<Ticker<4>>("Ticker<4>");
    RegisterType<Ticker<5>>("Ticker<5>");
    RegisterType<Ticker<6>>("Ticker<6>");
    RegisterType<Ticker<7>>("Ticker<7>");
}

// Per-call figures from Paired's per-iteration times, and the reference's time over ours.
void PerCall(benchmark::State& state, const char* unit) {
    const double isleUs = state.counters["isle_us"], rawUs = state.counters["raw_us"];
    state.counters[std::string("isle_ns_per_") + unit] = isleUs * 1000 / kComponents;
    state.counters[std::string("raw_ns_per_") + unit] = rawUs * 1000 / kComponents;
    state.counters["speedup"] = rawUs / isleUs;
}

// A whole frame of the world (every phase and its bookkeeping) beside the reference loop, turn
// by turn. The reference's objects are made first, in one run, so the heap lays them out in order
// as it would for a program that makes nothing else.
void BM_TickDispatch(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    RegisterTickers();
    std::vector<std::unique_ptr<Behaviour>> objects;
    objects.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) objects.push_back(MakeVirtual(TypeOf(i)));
    World world;
    for (int i = 0; i < kComponents; ++i) AddTicker(world.CreateObject("o"), TypeOf(i));
    world.Frame(1.0 / 60);  // OnStart for all
    Paired(
        state, [&] { world.Frame(1.0 / 60); },
        [&] {
            for (auto& o : objects) o->Tick();
            benchmark::ClobberMemory();
        });
    PerCall(state, "tick");
}
BENCHMARK(BM_TickDispatch)->Unit(benchmark::kMicrosecond);

class Sleeper : public Component {
public:
    static void Reflect(Reflector<Sleeper>& r) { r.Method("Fire", &Sleeper::Fire); }
    int fired = 0;
    void Fire() { ++fired; }
    Routine Loop() {
        for (;;) co_await NextFrame();
    }
    Routine TimedLoop() {
        for (;;) co_await Wait(0.01);
    }
};

// The floor: the same number of coroutines resumed by a plain loop over their handles, no
// scheduler and no frame.
struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};
BareTask BareLoop(int& counter) {
    for (;;) {
        ++counter;
        co_await std::suspend_always{};
    }
}

// A whole frame of routines that each wait a frame (or 0.01 s, due every 0.02 s frame) beside
// the bare loop, turn by turn.
void BM_RoutinesResuming(benchmark::State& state) {
    RegisterType<Sleeper>("Sleeper");
    const bool timed = state.range(0) == 1;
    int counter = 0;
    std::vector<std::coroutine_handle<>> handles;
    handles.reserve(kComponents);
    for (int i = 0; i < kComponents; ++i) handles.push_back(BareLoop(counter).handle);
    {
        World world;
        for (int i = 0; i < kComponents; ++i) {
            auto& s = world.CreateObject("r").AddComponent<Sleeper>();
            s.StartRoutine(timed ? s.TimedLoop() : s.Loop());
        }
        world.Frame(0.02);
        Paired(
            state, [&] { world.Frame(0.02); },
            [&] {
                for (auto h : handles) h.resume();
            });
    }
    for (auto h : handles) h.destroy();
    benchmark::DoNotOptimize(counter);
    PerCall(state, "resume");
}
BENCHMARK(BM_RoutinesResuming)->Arg(0)->Arg(1)->ArgName("timed")->Unit(benchmark::kMicrosecond);

// Frame overhead with the same objects and nothing waiting, to subtract from the routine figure.
void BM_Reference_EmptyFrame(benchmark::State& state) {
    RegisterType<Sleeper>("Sleeper");
    World world;
    for (int i = 0; i < kComponents; ++i) world.CreateObject("r").AddComponent<Sleeper>();
    world.Frame(0.02);
    for (auto _ : state) world.Frame(0.02);
}
BENCHMARK(BM_Reference_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_DelayedCallsScheduledAndFired(benchmark::State& state) {
    RegisterType<Sleeper>("Sleeper");
    World world;
    std::vector<Sleeper*> sleepers;
    sleepers.reserve(100);
    for (int i = 0; i < 100; ++i)
        sleepers.push_back(&world.CreateObject("c").AddComponent<Sleeper>());
    world.Frame(0.02);
    for (auto _ : state) {
        for (int i = 0; i < kComponents; ++i)
            sleepers[static_cast<size_t>(i % 100)]->CallLater("Fire", 0.01f);
        world.Frame(0.02);
    }
    state.counters["ns_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kComponents,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallsScheduledAndFired)->Unit(benchmark::kMicrosecond);

// Tearing down a world of N roots, each with a ticking component (and, tagged, all of one tag),
// beside freeing N objects of the reference loop (a heap object each, held in a vector): both
// made outside the timing, freed turn by turn. The cost per root stays flat as N grows when
// teardown is linear.
void BM_TearDownWorldOfRoots(benchmark::State& state) {
    RegisterTickers();
    const auto n = static_cast<int>(state.range(0));
    const bool tagged = state.range(1) == 1;
    std::unique_ptr<World> world;
    std::vector<std::unique_ptr<Behaviour>> objects;
    PairedOn<ThreadCpuClock>(
        state,
        [&] {
            world = std::make_unique<World>();
            for (int i = 0; i < n; ++i) {
                SceneObject& o = world->CreateObject("r");
                if (tagged) o.SetTag("Enemy");
                AddTicker(o, TypeOf(i));
            }
            world->Frame(1.0 / 60);
            objects.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) objects.push_back(MakeVirtual(TypeOf(i)));
        },
        [&] { world.reset(); }, [&] { objects.clear(); });
    state.counters["isle_ns_per_root"] = state.counters["isle_us"] * 1000 / n;
    state.counters["raw_ns_per_object"] = state.counters["raw_us"] * 1000 / n;
}
BENCHMARK(BM_TearDownWorldOfRoots)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"roots", "tagged"})
    ->Unit(benchmark::kMicrosecond);

// Destroying N children of one parent one by one (a Destroy each, flushed in one frame) beside
// destroying N roots the same way in the same world, which is linear: the cost per child stays
// near the cost per root as N grows when a child leaves its parent in O(1).
void BM_DestroyChildrenOneByOne(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    std::unique_ptr<World> world;
    std::vector<SceneObject*> children, roots;
    PairedOn<ThreadCpuClock>(
        state,
        [&] {
            world.reset();
            world = std::make_unique<World>();
            SceneObject& parent = world->CreateObject("parent");
            children.clear();
            roots.clear();
            for (int i = 0; i < n; ++i) children.push_back(&world->CreateObject("c", &parent));
            for (int i = 0; i < n; ++i) roots.push_back(&world->CreateObject("r"));
            world->Frame(1.0 / 60);
        },
        [&] {
            for (SceneObject* c : children) world->Destroy(*c);
            world->Frame(1.0 / 60);
        },
        [&] {
            for (SceneObject* r : roots) world->Destroy(*r);
            world->Frame(1.0 / 60);
        });
    world.reset();
    state.counters["isle_ns_per_child"] = state.counters["isle_us"] * 1000 / n;
    state.counters["raw_ns_per_root"] = state.counters["raw_us"] * 1000 / n;
}
BENCHMARK(BM_DestroyChildrenOneByOne)
    ->Arg(1000)
    ->Arg(10000)
    ->ArgName("children")
    ->Unit(benchmark::kMicrosecond);

// What a placed game component carries: a few settings and a reference to another object.
class Linked : public Component {
public:
    float speed = 0;
    int count = 0;
    bool loud = false;
    std::string label;
    glm::vec3 offset{0};
    Ref<Transform> target;
    static void Reflect(Reflector<Linked>& r) {
        r.Field("speed", &Linked::speed)
            .Field("count", &Linked::count)
            .Field("loud", &Linked::loud)
            .Field("label", &Linked::label)
            .Field("offset", &Linked::offset)
            .Field("target", &Linked::target);
    }
};

// 1,000 roots with four children each; every object has a ticking component and a Linked one
// whose reference points into another root (a child from a root, a root from a child).
void WriteBigScene(const std::filesystem::path& file) {
    std::ofstream out(file);
    auto linked = [&](int i, const std::string& target) {
        out << "{\"type\": \"Linked\", \"speed\": " << i % 17 << ".5, \"count\": " << i
            << ", \"loud\": " << (i % 2 ? "true" : "false") << ", \"label\": \"item " << i
            << "\", \"offset\": [0, " << i % 5 << ", 1], \"target\": \"" << target << "\"}";
    };
    out << "{\"objects\": [";
    for (int i = 0; i < 1000; ++i) {
        out << (i ? "," : "") << "{\"name\": \"Root" << i << "\", \"transform\": {\"position\": ["
            << i
            << ", 0, 1], \"rotation\": [0, 90, 0]}, \"components\": [{\"type\": \"Ticker0\"}, ";
        linked(i, "Root" + std::to_string((i * 7 + 3) % 1000) + "/Child" + std::to_string(i % 4));
        out << "], \"children\": [";
        for (int c = 0; c < 4; ++c) {
            out << (c ? "," : "") << "{\"name\": \"Child" << c
                << "\", \"transform\": {\"position\": [0, " << c
                << ", 0]}, \"components\": [{\"type\": \"Ticker1\"}, ";
            linked(i * 4 + c, "Root" + std::to_string((i + 500 + c) % 1000));
            out << "]}";
        }
        out << "]}";
    }
    out << "]}";
}

std::filesystem::path MakeBigScene() {
    Log::SetStderrEnabled(false);
    const auto root = std::filesystem::temp_directory_path() / "isle-bench-assets";
    std::filesystem::create_directories(root / "scenes");
    WriteBigScene(root / "scenes" / "Big.json");
    RegisterType<Ticker<10>>("Ticker0");
    RegisterType<Ticker<11>>("Ticker1");
    RegisterType<Linked>("Linked");
    Assets::SetRoot(root);
    return root / "scenes" / "Big.json";
}

std::string ReadText(const std::filesystem::path& file) {
    std::string error;
    auto text = ReadFileCapped(file, FileLimits::kJson, error);
    return text ? *text : std::string();
}

// Frees made outside the timing (the last side's world, the document a cold side drops from the
// cache) leave glibc's heap with thousands of small blocks whose merging waits for the next large
// request: inside the timing, on whichever side comes next. One large request here merges them,
// so every side starts from a settled heap and pays only for its own work.
void SettleHeap() {
    void* block = std::malloc(std::size_t{64} * 1024);
    benchmark::DoNotOptimize(block);
    std::free(block);
}

// Cold: the file is read and parsed; warm: a reload (the island after a death) from the parsed
// document, which stays cached while the file is unchanged. Before: the cold load as it was, the
// file parsed by nlohmann's parser, then built as from the cache. The three take turns in every
// iteration, each in a world of its own made and torn down outside the timing, in an order that
// rotates, from a settled heap; each is timed on the thread's own clock.
void BM_LoadSceneOf5000Objects(benchmark::State& state) {
    const std::filesystem::path file = MakeBigScene();
    std::array<ThreadCpuClock::duration, 3> spent{};
    enum Side { kCold, kBefore, kWarm };
    std::array<Side, 3> order{kCold, kBefore, kWarm};
    auto check = [&state](World& world) {
        const SceneObject* last = world.Find("Root999/Child3");
        if (!last || !last->GetComponent<Linked>()->target)
            state.SkipWithError("a reference was not resolved");
    };
    for (auto _ : state) {
        for (Side side : order) {
            auto world = std::make_unique<World>();
            nlohmann::json parsedBefore;
            if (side == kCold) Assets::ClearCache();
            // The cache holds the document for a warm load and for the build after the old parse.
            if (side != kCold) Assets::ReadJsonShared(file);
            SettleHeap();
            const auto t0 = ThreadCpuClock::now();
            if (side == kBefore) parsedBefore = nlohmann::json::parse(ReadText(file));
            if (!world->Scenes().LoadSceneNow("Big")) state.SkipWithError("scene did not load");
            spent[side] += ThreadCpuClock::now() - t0;
            benchmark::DoNotOptimize(parsedBefore);
            check(*world);
        }
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    const double n = static_cast<double>(state.iterations());
    auto ms = [n](ThreadCpuClock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / n;
    };
    state.counters["cold_ms"] = ms(spent[kCold]);
    state.counters["before_ms"] = ms(spent[kBefore]);
    state.counters["warm_ms"] = ms(spent[kWarm]);
    state.counters["cold_vs_before"] = ms(spent[kCold]) / ms(spent[kBefore]);
}
BENCHMARK(BM_LoadSceneOf5000Objects)->Unit(benchmark::kMillisecond);

// The parsers alone on the scene's text: ours against nlohmann's, each document freed outside
// the timing.
void BM_ParseSceneText(benchmark::State& state) {
    const std::string text = ReadText(MakeBigScene());
    nlohmann::json ours, theirs;
    PairedOn<ThreadCpuClock>(
        state,
        [&] {
            ours = nullptr;
            theirs = nullptr;
        },
        [&] { ours = JsonReader::Read(text); }, [&] { theirs = nlohmann::json::parse(text); });
    if (ours != theirs) state.SkipWithError("the documents differ");
}
BENCHMARK(BM_ParseSceneText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
