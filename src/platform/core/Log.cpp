#include "platform/core/Log.h"

#include "platform/core/EscapeControl.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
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
    // Every entry is one line, whatever the text carries (a name from a file, a NUL).
    const std::string line = EscapeControl(text);
    if (state.toStderr) {
        const std::string out = "[" + std::string(LogLevelName(level)) + "] " + line + "\n";
        std::fwrite(out.data(), 1, out.size(), stderr);
    }
    // A sink may remove itself while being called; walk a copy.
    auto sinks = state.sinks;
    for (auto& entry : sinks) entry.sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks.push_back({state.nextId, std::move(sink)});
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetStderrEnabled(bool enabled) {
    State().toStderr = enabled;
}
