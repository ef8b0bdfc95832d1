#include "platform/input/InputScript.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/EscapeControl.h"
#include "platform/core/FileRead.h"

#include "platform/input/ScriptHoldTracker.h"
#include "platform/input/ScriptLineReader.h"
#include "platform/input/ScriptTokens.h"

namespace {

std::string Where(std::string_view fileName, int line) {
    return std::string(fileName) + ":" + std::to_string(line) + ": ";
}

// Gives a time in seconds its frame; returns why it cannot have one, or "".
std::string ResolveFrame(const std::string& written, ScriptEvent& event, double frameTime) {
    if (!event.seconds) return "";
    if (*event.seconds / frameTime > 1e9) return "time '" + written + "' is too far away";
    event.frame = FrameOf(event, frameTime);
    return "";
}

std::string CheckOrder(const std::string& written, const ScriptEvent& event, int lastFrame) {
    if (event.frame >= lastFrame) return "";
    std::string resolved = event.seconds ? " (frame " + std::to_string(event.frame) + ")" : "";
    return "out of order: " + written + resolved + " comes before frame " +
           std::to_string(lastFrame);
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text, std::string_view fileName,
                                     double frameTime) {
    if (!(frameTime > 0.0)) {
        return {std::nullopt, std::string(fileName) + ": frame time must be positive"};
    }
    InputScript script;
    script.fileName_ = std::string(fileName);
    ScriptHoldTracker held;
    int lineNumber = 0;
    for (std::size_t start = 0; start <= text.size(); ++lineNumber) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;

        ScriptTokens split = ScriptTokens::Split(line);
        if (split.error.empty() && split.tokens.empty()) continue;
        ScriptEvent event;
        event.line = lineNumber + 1;
        std::string error = split.error;
        if (error.empty()) error = ScriptLineReader::Read(split.tokens, event);
        if (error.empty()) error = ResolveFrame(split.tokens[0].text, event, frameTime);
        if (error.empty() && !script.events_.empty()) {
            error = CheckOrder(split.tokens[0].text, event, script.events_.back().frame);
        }
        if (error.empty()) error = held.Apply(event);
        if (!error.empty())
            return {std::nullopt, EscapeControl(Where(fileName, event.line) + error)};
        script.events_.push_back(std::move(event));
    }
    return {std::move(script), ""};
}

InputScriptResult InputScript::Load(const std::string& path, double frameTime) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return {std::nullopt, EscapeControl(path + ": is a folder, not a script file")};
    std::string error;
    const std::optional<std::string> text = ReadFileCapped(path, FileLimits::kInputScript, error);
    if (!text) return {std::nullopt, EscapeControl(path + ": " + error)};
    return Parse(*text, path, frameTime);
}
