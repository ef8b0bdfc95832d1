#include "platform/runtime/GameSession.h"

#include <filesystem>

#include "platform/assets/ProjectSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/navigation/Navigation.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Trace.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/services/Application.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetScriptHandler.h"

GameSession::GameSession(RunOptions o) : options(std::move(o)) {}

GameSession::~GameSession() {
    Finish();
}

int GameSession::Finish() {
    if (finished) return 0;
    finished = true;
    if (trace) trace->SetFrame(framesPlayed);
    if (trace && world && started)
        Log::Info("played " + std::to_string(framesPlayed) + " frames, ending in the scene " +
                  world->ActiveScene().Name());
    player.reset();
    world.reset();
    Input::SetCurrent(nullptr);
    Application::SetOpensLinks(true);
    if (store) {
        store->Flush();
        BindPrefs(nullptr);
    }
    if (!trace) return 0;
    trace->Write("run", "end");
    return TraceWritten() ? 0 : 1;
}

bool GameSession::TraceWritten() {
    if (trace->Flush()) return true;
    if (traceFailureReported) return false;
    traceFailureReported = true;
    Log::Error("cannot write the trace to " + trace->Path() + " (is the disk full?)");
    return false;
}

int GameSession::Start(const Setup& setup) {
    if (!options.scriptFile.empty()) {
        auto loaded = InputScript::Load(options.scriptFile, options.frameTime);
        if (!loaded.script) {
            Log::Error(loaded.error);
            return 2;
        }
        player = std::make_unique<ScriptPlayer>(std::move(*loaded.script));
    }
    sceneName = options.scene;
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
    // Nobody sits at a headless run to see a browser: its links go to the trace only.
    Application::SetOpensLinks(!options.headless);
    dataDir = options.dataDir.empty() ? PrefsStore::DefaultDirectory()
                                      : std::filesystem::path(options.dataDir);
    // The trace first: what opening the store reports (a damaged file set aside, a store that
    // can only be read) belongs in it.
    trace = std::make_unique<Trace>(options.traceFile);
    if (!options.traceFile.empty() && !trace->IsOpen()) {
        Log::Error("cannot write the trace to " + options.traceFile);
        return 1;
    }
    store = PrefsStore::Open(dataDir / PrefsStore::fileName);
    store->SetWriteObserver(
        [this](std::string_view op, std::string_view key, std::string_view value) {
            trace->Write("prefs", std::string(op) + (key.empty() ? "" : " " + std::string(key)) +
                                      (value.empty() ? "" : " " + std::string(value)));
        });
    BindPrefs(store.get());

    world = std::make_unique<World>();
    Input::SetCurrent(&input);
    if (setup) setup(*world);
    // Baked navigation meshes are kept with the saved state, so the next launch reads them.
    if (auto* navigation = world->GetSubsystem<Navigation>())
        navigation->SetCacheFolder(dataDir / "cache");
    trace->Write("run", "scene " + sceneName + " seed " + std::to_string(options.seed));
    if (!world->Scenes().LoadSceneNow(sceneName)) return 2;
    if (!TraceWritten()) return 1;
    started = true;
    return 0;
}

int GameSession::FrameLimit() const {
    if (options.frames >= 0) return options.frames;
    return player ? player->LastFrame() + 1 : -1;
}

std::optional<int> GameSession::Step(int frame, double deltaTime) {
    // Every line of this frame carries its number, whether it comes from a press routed to the
    // widgets before the world's frame or from inside it.
    trace->SetFrame(frame);
    if (player) {
        WidgetScriptHandler widgets;
        ScriptStatus status = player->Play(frame, input, widgets);
        if (!status.Ok()) {
            Log::Error(status.error);
            return 2;
        }
    }
    input.BeginFrame(static_cast<float>(deltaTime));
    // Presses reach the widgets before the frame, so components see a click in its own frame.
    // The cached lookup serves the current world only; a session stepped while another world is
    // current asks its own.
    UiSystem* ui = World::HasCurrent() && &World::Current() == world.get()
                       ? UiSystem::Current()
                       : world->GetSubsystem<UiSystem>();
    if (ui) ui->ProcessInput();
    world->Frame(deltaTime);
    framesPlayed = frame + 1;
    if (!TraceWritten()) return 1;
    if (world->Scenes().Failed()) return 2;
    return std::nullopt;
}
