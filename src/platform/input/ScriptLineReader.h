#pragma once

#include <string>
#include <vector>

#include "platform/input/ScriptEvent.h"
#include "platform/input/ScriptTokens.h"

// Turns the words of one script line into its event: the time as written (a frame, or seconds
// that the caller resolves to a frame) and the action with its arguments.
class ScriptLineReader {
public:
    // Returns why the line is wrong, or "" when `event` has been filled in.
    static std::string Read(const std::vector<ScriptTokens::Token>& tokens, ScriptEvent& event);
};
