#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptEvent.h"

struct InputScriptResult;

// A headless input script, read whole and checked before the first frame runs: the grammar is in
// docs/input-script.md. Times in seconds are resolved to frames when the script is read, so the
// events are in frame order and the file's order within a frame.
class InputScript {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60.0;

    // A malformed line makes the whole script fail with one line "FILE:LINE: reason".
    static InputScriptResult Parse(std::string_view text, std::string_view fileName,
                                   double frameTime = kDefaultFrameTime);
    static InputScriptResult Load(const std::string& path, double frameTime = kDefaultFrameTime);

    const std::string& FileName() const { return fileName_; }
    const std::vector<ScriptEvent>& Events() const { return events_; }

private:
    std::string fileName_;
    std::vector<ScriptEvent> events_;
};

struct InputScriptResult {
    std::optional<InputScript> script;  // set when the text was read without error
    std::string error;
};
