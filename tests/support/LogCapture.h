#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

// Collects log entries instead of printing them, for as long as it lives. Shared by every test
// program: one definition, so no two test files can disagree about it.
class LogCapture {
public:
    LogCapture() {
        Log::SetStderrEnabled(false);
        id = Log::AddSink([this](LogLevel level, std::string_view text) {
            entries.emplace_back(level, std::string(text));
            lines.push_back(std::string(LogLevelName(level)) + ": " + std::string(text));
        });
    }
    ~LogCapture() {
        Log::RemoveSink(id);
        Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(LogLevel level) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const auto& e) { return e.first == level; }));
    }
    std::string Text(LogLevel level) const {
        std::string text;
        for (const auto& [entryLevel, line] : entries)
            if (entryLevel == level) text += line + "\n";
        return text;
    }

    // "level: text" for each entry, in order.
    std::vector<std::string> lines;

private:
    std::vector<std::pair<LogLevel, std::string>> entries;
    int id = 0;
};
