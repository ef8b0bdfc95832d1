#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

#include "platform/core/SinkList.h"

namespace {

struct LogState {
    SinkList<LogLevel, std::string_view> sinks;
    bool toStderr = true;
};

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
    if (state.toStderr) {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(LogLevelName(level).size()),
                     LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    }
    state.sinks.Call(level, text);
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
