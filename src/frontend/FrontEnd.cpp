#include "frontend/FrontEnd.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "frontend/FramePainter.h"
#include "frontend/OpenAlSoundOutput.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlInput.h"
#include "frontend/ViewCamera.h"
#include "frontend/Window.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentSoundOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Trace.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetScriptHandler.h"

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// The scene a run starts with: the one asked for, else the first of the build list.
std::optional<std::string> FirstScene(const RunOptions& options) {
    if (!options.scene.empty()) return options.scene;
    try {
        const auto& scenes = ProjectSettings::Get().Scenes();
        if (!scenes.empty()) return scenes.front();
        Log::Error("assets/project.json: /scenes: no scene to start with");
    } catch (const ContentException& e) {
        Log::Error(e.error.ToString());
    }
    return std::nullopt;
}

// Seconds between two calls, from SDL's high-resolution counter.
class FrameClock {
public:
    FrameClock() : last(SDL_GetPerformanceCounter()) {}
    double Next() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt =
            static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        return dt;
    }

private:
    Uint64 last;
};

}  // namespace

bool FrontEnd::HasWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy" && !driver.empty();
}

int FrontEnd::Run(const RunOptions& options, const Runner::Setup& setup) {
    std::optional<InputScript> script;
    if (!options.scriptFile.empty()) {
        auto loaded = InputScript::Load(options.scriptFile, options.frameTime);
        if (!loaded.script) {
            Log::Error(loaded.error);
            return 2;
        }
        script = std::move(loaded.script);
    }
    const std::optional<std::string> sceneName = FirstScene(options);
    if (!sceneName) return 2;

    const std::optional<Screenshot::Request> screenshot = Screenshot::FromEnvironment();
    // A run that ends by itself may go on without a display; one the player ends may not.
    const bool endsByItself = screenshot.has_value() || options.frames >= 0;
    std::unique_ptr<Window> window =
        Window::Open("Isle", kWindowWidth, kWindowHeight, endsByItself);
    if (!window) return 1;

    Random::Seed(options.seed);
    const std::filesystem::path dataDir = options.dataDir.empty()
                                              ? PrefsStore::DefaultDirectory()
                                              : std::filesystem::path(options.dataDir);
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(dataDir / PrefsStore::fileName);
    Trace trace(options.traceFile);
    if (!options.traceFile.empty() && !trace.IsOpen()) {
        Log::Error("cannot write the trace to " + options.traceFile);
        return 1;
    }
    store->SetWriteObserver(
        [&trace](std::string_view op, std::string_view key, std::string_view value) {
            trace.Write("prefs", std::string(op) + " " + std::string(key) +
                                     (value.empty() ? "" : " " + std::string(value)));
        });
    BindPrefs(store.get());

    int code = 0;
    {
        World world;
        InputState input;
        Input::SetCurrent(&input);
        if (setup) setup(world);
        OpenAlSoundOutput* speakers = nullptr;
        if (AudioSystem* audio = world.GetSubsystem<AudioSystem>()) {
            if (auto output = OpenAlSoundOutput::Open()) {
                speakers = output.get();
                audio->SetOutput(std::move(output));
            } else {
                Log::Warning("no sound device opens: the game plays without sound");
                audio->SetOutput(std::make_unique<SilentSoundOutput>());
            }
        }
        FramePainter painter(world);
        trace.Write("run", "scene " + *sceneName + " seed " + std::to_string(options.seed));

        if (!world.Scenes().LoadSceneNow(*sceneName)) {
            code = 2;
        } else {
            std::optional<ScriptPlayer> player;
            if (script) player.emplace(std::move(*script));
            WidgetScriptHandler widgets;
            SdlInput events;
            FrameClock clock;
            // Fixed frame times make a screenshot the same picture on every machine.
            const bool fixedTime = screenshot.has_value();
            std::string lastScene = world.ActiveScene().Name();
            bool running = true;
            for (int frame = 0; running; ++frame) {
                if (options.frames >= 0 && frame >= options.frames) break;
                const glm::ivec2 size = window->DrawableSize();
                events.SetSizes(window->EventSize(), size);
                input.SetScreenSize(size.x, size.y);
                UiSystem* ui = world.GetSubsystem<UiSystem>();
                SDL_Event event;
                while (SDL_PollEvent(&event))
                    if (!events.Handle(event, input, ui)) running = false;
                if (!running) break;
                if (player) {
                    ScriptStatus status = player->Play(frame, input, widgets);
                    if (!status.Ok()) {
                        Log::Error(status.error);
                        code = 2;
                        break;
                    }
                }
                const double realDt = clock.Next();
                const double dt = fixedTime || frame == 0 ? options.frameTime : realDt;
                input.BeginFrame(static_cast<float>(dt));
                if (ui) ui->ProcessInput();
                world.Frame(dt);
                if (world.Scenes().Failed()) {
                    code = 2;
                    break;
                }
                if (world.ActiveScene().Name() != lastScene) {
                    lastScene = world.ActiveScene().Name();
                    trace.Write("scene", "active " + lastScene);
                }
                if (speakers) {
                    const ViewCamera ears = ViewCamera::Find(world);
                    speakers->SetListener(ears.position, ears.forward, ears.up);
                }
                painter.Draw(size);
                if (screenshot && frame == screenshot->frame) {
                    if (!Screenshot::Capture(screenshot->path, size.x, size.y)) code = 1;
                    Log::Info("screenshot of frame " + std::to_string(frame) + " written to " +
                              screenshot->path);
                    running = false;
                }
                window->Swap();
            }
            trace.Write("run", "end");
        }
        Input::SetCurrent(nullptr);
    }
    store->Flush();
    BindPrefs(nullptr);
    return code;
}
