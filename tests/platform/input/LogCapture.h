#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

// Collects log lines as "level: text" instead of printing them, for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetStderrEnabled(false);
        id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
            lines.push_back(std::string(LogLevelName(level)) + ": " + std::string(text));
        });
    }
    ~LogCapture() {
        Log::RemoveSink(id_);
        Log::SetStderrEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    int id_;
};
