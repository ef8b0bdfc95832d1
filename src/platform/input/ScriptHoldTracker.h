#pragma once

#include <array>
#include <set>
#include <string>

#include "platform/input/ScriptEvent.h"

// What a script holds down so far, so that a release without a press, or a second press, is
// caught while the script is read rather than ignored while it plays.
class ScriptHoldTracker {
public:
    // Returns why `event` cannot follow the events before it, or "" after taking it in. Events
    // come in frame order.
    std::string Apply(const ScriptEvent& event);

private:
    bool IsDown(Key key, int frame) const;

    std::array<bool, kKeyCount> keyDown_{};
    std::array<int, kKeyCount> releaseFrame_{};  // frame a tap lets go, or -1
    std::set<int> fingers_;
    std::array<bool, kPadButtonCount> padDown_{};
};
