// The island drawn by the window front end on whatever OpenGL the machine has (Mesa's llvmpipe
// on a machine without a GPU), at each quality level, beside a bare clear-and-swap loop.
//
//   Island/<level>: one frame of the shipped Island at 1280 × 720 from the player's start: the
//     game's frame (fixed 1/60 s) and the picture drawn, finished and swapped. Beside it, in the
//     same loop, turn by turn: a frame that only clears and swaps. fps = 1e6 / isle_us.
//   FullScreenWrite: the floor of a drawn frame: one full-screen triangle of a flat colour,
//     finished and swapped, beside the same bare clear and swap (which llvmpipe does without
//     touching the pixels).
//
// Run (4 cores of llvmpipe):
//   LP_NUM_THREADS=4 taskset -c 0-3 build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <filesystem>
#include <memory>

#include "Paired.h"
#include "frontend/FramePainter.h"
#include "frontend/ShaderProgram.h"
#include "frontend/Window.h"
#include "game/GameSetup.h"
#include "platform/core/Log.h"
#include "platform/graphics/GraphicsSettings.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/GameSession.h"
#include "platform/scene/World.h"

namespace {

struct Island {
    std::unique_ptr<Window> window;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<FramePainter> painter;
    int frame = 0;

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
        painter = std::make_unique<FramePainter>(session->GetWorld());
        for (int i = 0; i < 30; ++i) Frame();  // the scene goes live, grass is scattered
    }
    void Frame() {
        session->Input().SetScreenSize(1280, 720);
        (void)session->Step(frame++, 1.0 / 60.0);
        painter->Draw(window->DrawableSize());
        glFinish();
        window->Swap();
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

void IslandAtLevel(benchmark::State& state) {
    Island& island = Shared();
    if (!island.painter) {
        state.SkipWithError("no window or no island");
        return;
    }
    GraphicsSettings::SetQualityLevel(static_cast<int>(state.range(0)));
    for (int i = 0; i < 5; ++i) island.Frame();  // the level's shadow map and targets are made
    Paired(
        state, [&] { island.Frame(); }, [&] { island.Bare(); });
    state.counters["fps"] = 1e6 / state.counters["isle_us"];
    state.counters["bare_fps"] = 1e6 / state.counters["raw_us"];
    state.SetLabel(GraphicsSettings::QualityNames()[static_cast<size_t>(state.range(0))]);
}

void FullScreenWrite(benchmark::State& state) {
    Island& island = Shared();
    if (!island.painter) {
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

BENCHMARK_MAIN();
