#include "platform/runtime/Runner.h"

#include <filesystem>

#include "platform/assets/ProjectSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputState.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetScriptHandler.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Trace.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace {

constexpr int kFramesWithoutScript = 600;

}  // namespace

int Runner::RunHeadless(const RunOptions& options, const Setup& setup) {
    std::optional<InputScript> script;
    if (!options.scriptFile.empty()) {
        auto loaded = InputScript::Load(options.scriptFile, options.frameTime);
        if (!loaded.script) {
            Log::Error(loaded.error);
            return 2;
        }
        script = std::move(loaded.script);
    }

    std::string sceneName = options.scene;
    try {
        if (sceneName.empty()) {
            const auto& scenes = ProjectSettings::Get().Scenes();
            if (scenes.empty()) {
                Log::Error("assets/project.json: /scenes: no scene to start with");
                return 2;
            }
            sceneName = scenes.front();
        }
    } catch (const ContentException& e) {
        Log::Error(e.error.ToString());
        return 2;
    }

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
        trace.Write("run", "scene " + sceneName + " seed " + std::to_string(options.seed));

        if (!world.Scenes().LoadSceneNow(sceneName)) {
            code = 2;
        } else {
            std::optional<ScriptPlayer> player;
            if (script) player.emplace(std::move(*script));
            WidgetScriptHandler widgets;
            UiSystem* ui = world.GetSubsystem<UiSystem>();
            const int frames = options.frames >= 0 ? options.frames
                               : player            ? player->LastFrame() + 1
                                                   : kFramesWithoutScript;
            std::string lastScene = world.ActiveScene().Name();
            for (int frame = 0; frame < frames; ++frame) {
                if (player) {
                    ScriptStatus status = player->Play(frame, input, widgets);
                    if (!status.Ok()) {
                        Log::Error(status.error);
                        code = 2;
                        break;
                    }
                }
                input.BeginFrame(static_cast<float>(options.frameTime));
                // Presses reach the widgets before the frame, so components see them at once.
                if (ui) ui->ProcessInput();
                world.Frame(options.frameTime);
                if (world.Scenes().Failed()) {
                    code = 2;
                    break;
                }
                if (world.ActiveScene().Name() != lastScene) {
                    lastScene = world.ActiveScene().Name();
                    trace.Write("scene", "active " + lastScene);
                }
            }
            trace.Write("run", "end");
        }
        Input::SetCurrent(nullptr);
    }
    store->Flush();
    BindPrefs(nullptr);
    return code;
}
