// The island drawn by the window front end on whatever OpenGL the machine has (Mesa's llvmpipe
// on a machine without a GPU), at each quality level, beside a bare clear-and-swap loop.
//
//   Island/<level>: the shipped Island at 1280 × 720 from the player's start, the game's frame at
//     a fixed 1/60 s, drawn by the render thread. Four ways, block by block in one loop (eight
//     frames a block, the order turning each time), each block ending when its last frame is
//     shown:
//       seq    the game waits for each picture before its next frame (how the window ran before
//              it had a render thread): fps seq_fps, the game's wait seq_wait_ms a frame;
//       every  the next game frame runs while the last one is drawn, and no frame is dropped:
//              every_fps, every_wait_ms (the game waits only when the renderer is a whole frame
//              behind; screenshots and scripts play so);
//       latest as the player plays: the game keeps its own pace (at most 60 frames a second)
//              and a frame the renderer has not started when the next is ready is dropped:
//              latest_fps frames shown, latest_game_fps game frames, latest_wait_ms (0: a post
//              never waits);
//       bare   a frame that only clears and swaps, through the same thread: bare_fps.
//     game_ms is the game's own work a frame (its step and the gathering of the packet) while
//     it waits for each picture, latest_game_ms the same while the renderer draws beside it.
//   IslandPasses/<level>: the same island, the game waiting for each picture, every pass of the
//     frame finished before the next (so the frame itself is slower): each pass's wall time a
//     frame (<pass>_ms, over the rasteriser's threads), frame_ms their sum, and shadow_redraws,
//     the share of frames that drew the shadow map again.
//   FullScreenWrite: the floor of a drawn frame: one full-screen triangle of a flat colour,
//     finished and swapped, beside the same bare clear and swap (which llvmpipe does without
//     touching the pixels), on the main thread before the render thread starts.
//
// Run (4 cores of llvmpipe):
//   LP_NUM_THREADS=4 taskset -c 0-3 build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Paired.h"
#include "frontend/FrameGatherer.h"
#include "frontend/RenderThread.h"
#include "frontend/ShaderProgram.h"
#include "frontend/Window.h"
#include "game/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/graphics/GraphicsSettings.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/GameSession.h"
#include "platform/scene/World.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

struct Island {
    std::unique_ptr<Window> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<FrameGatherer> gatherer;
    std::unique_ptr<RenderThread> renderer;
    int frame = 0;
    double gameSeconds = 0.0;  // the game's own work, summed over the frames played
    double waitSeconds = 0.0;  // the game waiting on the render thread
    bool timePasses = false;

    Island() {
        Log::SetStderrEnabled(false);
        window = Window::Open("Isle bench", 1280, 720, false, true);
        if (!window) return;
        RunOptions options;
        options.scene = "Island";
        options.dataDir = "/tmp/isle-render-bench";
        // A player who has seen the intro: the island itself, not the intro's card over it.
        std::filesystem::create_directories(options.dataDir);
        PrefsStore::Open(std::filesystem::path(options.dataDir) / PrefsStore::fileName)
            ->SetString("Intro", "true");
        session = std::make_unique<GameSession>(options);
        if (session->Start([](World& world) { SetUpGame(world); }) != 0) {
            session.reset();
            return;
        }
        gatherer = std::make_unique<FrameGatherer>(session->GetWorld());
    }
    // The island's frames need the render thread, which takes the context from this one: the
    // main thread's own drawing (FullScreenWrite) comes first.
    bool Drawing() {
        if (!gatherer) return false;
        if (!renderer) {
            renderer = std::make_unique<RenderThread>(*window);
            if (!renderer->Running()) return false;
            for (int i = 0; i < 30; ++i) Frame(FrameMailbox::Pace::Every);  // live, grass grown
            renderer->WaitUntilIdle();
        }
        return renderer->Running();
    }
    void Frame(FrameMailbox::Pace pace) {
        const auto start = Clock::now();
        session->Input().SetScreenSize(1280, 720);
        (void)session->Step(frame, 1.0 / 60.0);
        FramePacket packet = gatherer->Gather(window->DrawableSize());
        packet.frame = frame++;
        packet.finish = true;
        packet.timePasses = timePasses;
        gameSeconds += Seconds(Clock::now() - start);
        waitSeconds += renderer->Submit(std::move(packet), pace);
    }
    // The game waits for the picture of each frame before it goes on.
    void Sequential() {
        Frame(FrameMailbox::Pace::Every);
        const auto start = Clock::now();
        renderer->WaitUntilIdle();
        waitSeconds += Seconds(Clock::now() - start);
    }
    void BareThreaded() {
        FramePacket packet;
        packet.size = window->DrawableSize();
        packet.bare = true;
        packet.finish = true;
        renderer->Submit(std::move(packet), FrameMailbox::Pace::Every);
        renderer->WaitUntilIdle();
    }
    void Flat() {
        static const ShaderProgram flat(R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)",
                                        R"(#version 330 core
out vec4 fragment;
void main() { fragment = vec4(0.5, 0.7, 0.9, 1.0); }
)");
        static unsigned vertexArray = 0;
        if (!vertexArray) glGenVertexArrays(1, &vertexArray);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(flat.Id());
        glBindVertexArray(vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glUseProgram(0);
        glFinish();
        window->Swap();
    }
    void Bare() {
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        window->Swap();
    }
};

Island& Shared() {
    static Island island;
    return island;
}

// One way of running frames: its frames, pictures shown, time and waits, block by block.
struct Way {
    int frames = 0;
    int drawn = 0;
    double seconds = 0.0;
    double wait = 0.0;
    double game = 0.0;
};

void IslandAtLevel(benchmark::State& state) {
    Island& island = Shared();
    if (!island.Drawing()) {
        state.SkipWithError("no window, no island or no render thread");
        return;
    }
    GraphicsSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) island.Sequential();  // the level's shadow map and targets
    constexpr int kBlock = 8;
    constexpr double kGamePace = 1.0 / 60.0;
    enum { kSeq, kEvery, kLatest, kBare, kWays };
    std::array<Way, kWays> ways{};
    int turn = 0;
    for (auto _ : state) {
        for (int k = 0; k < kWays; ++k) {
            const int way = (k + turn) % kWays;
            const int drawnBefore = island.renderer->Counters().drawn;
            const double gameBefore = island.gameSeconds, waitBefore = island.waitSeconds;
            const auto start = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                if (way == kSeq) {
                    island.Sequential();
                } else if (way == kEvery) {
                    island.Frame(FrameMailbox::Pace::Every);
                } else if (way == kLatest) {
                    const auto frameStart = Clock::now();
                    island.Frame(FrameMailbox::Pace::Latest);
                    std::this_thread::sleep_until(frameStart +
                                                  std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(kGamePace)));
                } else {
                    island.BareThreaded();
                }
            }
            island.renderer->WaitUntilIdle();
            Way& w = ways[static_cast<size_t>(way)];
            w.seconds += Seconds(Clock::now() - start);
            w.frames += kBlock;
            w.drawn += island.renderer->Counters().drawn - drawnBefore;
            w.game += island.gameSeconds - gameBefore;
            w.wait += island.waitSeconds - waitBefore;
        }
        ++turn;
    }
    const auto fps = [](const Way& w, int count) { return w.seconds > 0 ? count / w.seconds : 0; };
    const auto perFrameMs = [](const Way& w, double s) {
        return w.frames ? 1e3 * s / w.frames : 0;
    };
    const Way& seq = ways[kSeq];
    const Way& every = ways[kEvery];
    const Way& latest = ways[kLatest];
    state.counters["seq_fps"] = fps(seq, seq.frames);
    state.counters["seq_wait_ms"] = perFrameMs(seq, seq.wait);
    state.counters["every_fps"] = fps(every, every.frames);
    state.counters["every_wait_ms"] = perFrameMs(every, every.wait);
    state.counters["latest_fps"] = fps(latest, latest.drawn);
    state.counters["latest_game_fps"] = fps(latest, latest.frames);
    state.counters["latest_wait_ms"] = perFrameMs(latest, latest.wait);
    state.counters["game_ms"] = perFrameMs(seq, seq.game);
    state.counters["latest_game_ms"] = perFrameMs(latest, latest.game);
    state.counters["bare_fps"] = fps(ways[kBare], ways[kBare].frames);
    state.SetLabel(GraphicsSettings::QualityNames()[static_cast<size_t>(state.range(0))]);
}

void IslandPasses(benchmark::State& state) {
    Island& island = Shared();
    if (!island.Drawing()) {
        state.SkipWithError("no window, no island or no render thread");
        return;
    }
    GraphicsSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) island.Sequential();
    island.renderer->WaitUntilIdle();
    const PassTimes before = island.renderer->Counters().passes;
    island.timePasses = true;
    for (auto _ : state) island.Sequential();
    island.timePasses = false;
    const PassTimes after = island.renderer->Counters().passes;
    const int frames = after.frames - before.frames;
    if (frames <= 0) return;
    double total = 0.0;
    for (int p = 0; p < PassTimes::kPasses; ++p) {
        const double ms = 1e3 * (after.seconds[p] - before.seconds[p]) / frames;
        state.counters[std::string(PassTimes::kNames[p]) + "_ms"] = ms;
        total += ms;
    }
    state.counters["frame_ms"] = total;
    state.counters["shadow_redraws"] =
        static_cast<double>(after.shadowDraws - before.shadowDraws) / frames;
    state.SetLabel(GraphicsSettings::QualityNames()[static_cast<size_t>(state.range(0))]);
}

void FullScreenWrite(benchmark::State& state) {
    Island& island = Shared();
    if (!island.window || island.renderer) {
        state.SkipWithError("no window or no island");
        return;
    }
    Paired(
        state, [&] { island.Flat(); }, [&] { island.Bare(); });
    state.counters["fps"] = 1e6 / state.counters["isle_us"];
    state.counters["bare_fps"] = 1e6 / state.counters["raw_us"];
}

}  // namespace

BENCHMARK(FullScreenWrite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(IslandAtLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(IslandPasses)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

BENCHMARK_MAIN();
