// The whole frame of the shipped Island, headless, as the game plays it: the input snapshot,
// presses routed to the widgets, then the world's frame (components, physics steps, navigation,
// UI, animation, particles, audio, video), with the player standing at the start.
//
//   Frame: frames per second and the cost of one frame (frame_us), beside the time spent inside
//     the libraries during the same frames (bullet_us: steps and queries, detour_us: the crowd
//     update, store_us: SQLite), measured by the library clock in the same run. ours_us is the
//     rest, ours_share its part of the frame.
//   ClockCost: frames with the library clock off beside frames with it on (isle_us, raw_us), so
//     the clock's own cost is seen.
//   BeforeAfter: the frame (isle_us) beside the frame plus the work frames used to do on their
//     own (raw_us): every root canvas laid out twice with a cast per component and a copy of
//     each object's children, the seven searches over all objects, and the sea's drawing (its
//     rows, normals and upload mark) though nothing draws it.
//   WholeSea: the frame (isle_us) beside the frame with the whole sea worked out as it used to
//     be every frame (raw_us), the sea's part of the gain alone.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "Paired.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/GameSetup.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/LibraryClock.h"
#include "platform/core/Log.h"
#include "platform/media/VideoPlayer.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/runtime/GameSession.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/TouchField.h"
#include "water/Waves.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kWarmUpFrames = 300;  // five seconds: music started, bodies settled

// The Island, started once for the whole program.
class IslandRun {
public:
    static IslandRun& Get() {
        static IslandRun run;
        return run;
    }
    bool Ok() const { return ok; }
    void Frame() { session->Step(frame++, kFrameTime); }
    World& GetWorld() { return session->GetWorld(); }

private:
    IslandRun() {
        Log::SetStderrEnabled(false);
        dir = std::filesystem::temp_directory_path() /
              ("isle-frame-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        RunOptions o;
        o.headless = true;
        o.scene = "Island";
        o.dataDir = dir.string();
        session = std::make_unique<GameSession>(o);
        ok = session->Start([](World& w) { SetUpGame(w); }) == 0;
        for (int i = 0; ok && i < kWarmUpFrames; ++i) Frame();
    }

public:
    // Ends the run before the program's statics go.
    void End() {
        session.reset();
        std::filesystem::remove_all(dir);
    }

private:
    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
    int frame = 0;
    bool ok = false;
};

// ---------------------------------------------------------------- what frames used to do

bool Takes(const SceneObject& o) {
    return o.ActiveInHierarchy() && !o.IsBeingDestroyed();
}

void OldInputs(SceneObject& o, int axis) {
    for (Transform* child : o.GetTransform().Children())
        if (Takes(child->GetObject())) OldInputs(child->GetObject(), axis);
    for (const auto& c : o.Components())
        if (auto* source = dynamic_cast<LayoutSource*>(c.get()); source && c->IsActiveAndEnabled())
            source->CalculateLayoutInput(axis);
}

void OldSetLayouts(SceneObject& o, int axis) {
    for (bool self : {true, false})
        for (const auto& c : o.Components())
            if (auto* controller = dynamic_cast<LayoutController*>(c.get());
                controller && controller->ControlsSelf() == self && c->IsActiveAndEnabled())
                controller->SetLayout(axis);
    const std::vector<Transform*> children = o.GetTransform().Children();
    for (Transform* child : children)
        if (Takes(child->GetObject())) OldSetLayouts(child->GetObject(), axis);
}

void OldPerFrameWork(World& world, Waves* sea) {
    if (sea && sea->mesh) sea->mesh->CatchUp();
    for (int call = 0; call < 2; ++call)  // from ProcessInput and from Update
        for (Canvas* c : world.FindObjectsOfType<Canvas>())
            if (c->IsActiveAndEnabled() && c->IsRootCanvas() && Takes(c->GetObject()))
                for (int axis = 0; axis < 2; ++axis) {
                    OldInputs(c->GetObject(), axis);
                    OldSetLayouts(c->GetObject(), axis);
                }
    benchmark::DoNotOptimize(world.FindObjectsOfType<AudioSource>());
    benchmark::DoNotOptimize(world.FindObjectsOfType<ParticleEffect>());
    benchmark::DoNotOptimize(world.FindObjectsOfType<VideoPlayer>());
    benchmark::DoNotOptimize(world.FindObjectsOfType<Animator>());
    benchmark::DoNotOptimize(world.FindObjectsOfType<TouchField>());
}

// ---------------------------------------------------------------- benchmarks

void Frame(benchmark::State& state) {
    IslandRun& run = IslandRun::Get();
    if (!run.Ok()) {
        state.SkipWithError("the Island did not start");
        return;
    }
    using Clock = std::chrono::steady_clock;
    LibraryClock::Reset();
    LibraryClock::SetEnabled(true);
    Clock::duration total{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        run.Frame();
        total += Clock::now() - t0;
    }
    LibraryClock::SetEnabled(false);
    const double n = static_cast<double>(state.iterations());
    const double frameUs = std::chrono::duration<double, std::micro>(total).count() / n;
    const double bullet = LibraryClock::Seconds(LibraryClock::Bullet) * 1e6 / n;
    const double detour = LibraryClock::Seconds(LibraryClock::Detour) * 1e6 / n;
    const double store = LibraryClock::Seconds(LibraryClock::Store) * 1e6 / n;
    const double library = bullet + detour + store;
    state.counters["fps"] = 1e6 / frameUs;
    state.counters["frame_us"] = frameUs;
    state.counters["bullet_us"] = bullet;
    state.counters["detour_us"] = detour;
    state.counters["store_us"] = store;
    state.counters["library_us"] = library;
    state.counters["ours_us"] = frameUs - library;
    state.counters["ours_share"] = (frameUs - library) / frameUs;
}
BENCHMARK(Frame);

void ClockCost(benchmark::State& state) {
    IslandRun& run = IslandRun::Get();
    if (!run.Ok()) {
        state.SkipWithError("the Island did not start");
        return;
    }
    Paired(
        state,
        [&] {
            LibraryClock::SetEnabled(false);
            run.Frame();
        },
        [&] {
            LibraryClock::SetEnabled(true);
            run.Frame();
        });
    LibraryClock::SetEnabled(false);
}
BENCHMARK(ClockCost);

void BeforeAfter(benchmark::State& state) {
    IslandRun& run = IslandRun::Get();
    if (!run.Ok()) {
        state.SkipWithError("the Island did not start");
        return;
    }
    Waves* sea = run.GetWorld().FindObjectOfType<Waves>();
    Paired(
        state, [&] { run.Frame(); },
        [&] {
            run.Frame();
            OldPerFrameWork(run.GetWorld(), sea);
        });
}
BENCHMARK(BeforeAfter);

void WholeSea(benchmark::State& state) {
    IslandRun& run = IslandRun::Get();
    Waves* sea = run.Ok() ? run.GetWorld().FindObjectOfType<Waves>() : nullptr;
    if (!sea || !sea->mesh) {
        state.SkipWithError("the Island's sea did not start");
        return;
    }
    Paired(
        state, [&] { run.Frame(); },
        [&] {
            run.Frame();
            sea->mesh->CatchUp();
        });
}
BENCHMARK(WholeSea);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    IslandRun::Get().End();
    return 0;
}
