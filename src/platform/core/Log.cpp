/*
 * Turns each log entry into one escaped line and sends it first to standard error, unless that is
 * switched off, and then to the registered sinks. The sinks and the switch live in one state that
 * writing, registering and silencing share.
 */
#include "platform/core/Log.h"

#include "platform/core/EscapeControl.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/core/SinkList.h"

namespace {

struct LogState {
    SinkList<LogLevel, std::string_view> sinks;
    bool toStderr = true;
};

// Built on first use, so code that runs during static initialization can already log.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Every entry is one line, whatever the text carries (a name from a file, a NUL).
    const std::string line = EscapeControl(text);
    if (state.toStderr) {
        const std::string out = "[" + std::string(LogLevelName(level)) + "] " + line + "\n";
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    // Sinks get the escaped text without the prefix or the newline: a warning "x" prints as
    // "[warning] x", but a sink receives the level and "x".
    state.sinks.Call(level, line);
}

int Log::AddSink(Sink sink) {
    return State().sinks.Add(std::move(sink));
}

void Log::RemoveSink(int id) {
    State().sinks.Remove(id);
}

void Log::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}
