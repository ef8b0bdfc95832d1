#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

class InputState;
class ScriptUiHandler;

struct ScriptStatus {
    std::string error;  // "FILE:LINE: reason"; empty while the script plays well

    bool Ok() const { return error.empty(); }
};

// Plays an input script into the engine frame by frame: input events go to the input state as
// raw events (so they show in that frame's snapshot), widget events to a ScriptUiHandler.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);

    // Plays everything due up to and including `frame` that has not been played yet: call it
    // with each frame's number (from 0) before InputState::BeginFrame of that frame. Within a
    // frame, the releases of the previous frame's taps come first, then the events in file
    // order. A widget event that finds no widget stops the script: its error is returned now
    // and by every later call, which plays nothing more.
    ScriptStatus Play(int frame, InputState& state, ScriptUiHandler& ui);

    // Every event has been played, the releases of taps included.
    bool Finished() const { return next_ == script_.Events().size() && releases_.empty(); }

    // The last frame that has something to play; -1 for a script without events.
    int LastFrame() const;

private:
    struct Release {
        int frame;
        Key key;
    };

    // Returns why the event failed, or "".
    std::string Apply(const ScriptEvent& event, InputState& state, ScriptUiHandler& ui);

    InputScript script_;
    std::size_t next_ = 0;
    std::vector<Release> releases_;  // in frame order, since taps come in frame order
    ScriptStatus status_;
};
