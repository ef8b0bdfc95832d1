#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputState.h"
#include "platform/runtime/RunOptions.h"

class PrefsStore;
class ScriptPlayer;
class Trace;
class UiSystem;
class World;

// One run of the game, whatever shows it: the store, the trace, the world and its input, the
// input script and the first scene. The headless runner and the window both drive one, frame by
// frame, so the two play the same game the same way.
class GameSession {
public:
    using Setup = std::function<void(World&)>;

    explicit GameSession(RunOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reads the script, opens the store and the trace, makes the world, runs `setup` and loads
    // the first scene. Returns 0, or the exit code to stop with.
    int Start(const Setup& setup);

    // One frame: the script's events for `frame`, the input snapshot, presses routed to the
    // widgets, then the world's frame of `deltaTime`. Returns an exit code when the run must
    // stop (a script or content error), nothing to go on.
    std::optional<int> Step(int frame, double deltaTime);

    // How many frames the run lasts: --frames, else the script's length; -1 for no limit.
    int FrameLimit() const;

    World& GetWorld() { return *world; }
    InputState& Input() { return input; }

private:
    RunOptions options;
    std::string sceneName;
    std::unique_ptr<PrefsStore> store;
    std::unique_ptr<Trace> trace;
    std::unique_ptr<World> world;
    std::unique_ptr<ScriptPlayer> player;
    InputState input;
    std::string lastScene;
    int lastActivation = 0;
};
