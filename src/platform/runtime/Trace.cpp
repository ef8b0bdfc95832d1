/*
 * Collects log entries and run events in one file, through two sinks that both end in Write.
 */
#include "platform/runtime/Trace.h"

#include "platform/core/Log.h"
#include "platform/core/RunEvents.h"

Trace::Trace(const std::string& file) : path(file) {
    if (!path.empty()) out.open(path, std::ios::binary | std::ios::trunc);
    logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        Write(std::string("log.") + std::string(LogLevelName(level)), text);
    });
    eventSink = RunEvents::AddSink(
        [this](std::string_view category, std::string_view text) { Write(category, text); });
}

Trace::~Trace() {
    // Both sinks call Write through the captured `this`, so they must be gone before the members
    // are destroyed.
    RunEvents::RemoveSink(eventSink);
    Log::RemoveSink(logSink);
}

void Trace::Write(std::string_view category, std::string_view text) {
    if (!out.is_open() || failed) return;
    out << frame << ' ' << category << ' ';
    // One event a line: line breaks inside a text are written as \n.
    for (char c : text) {
        if (c == '\n')
            out << "\\n";
        else
            out << c;
    }
    out << '\n';
    // The failure sticks: Write drops every later event and Flush keeps returning false, so a
    // trace with a gap is not reported as complete.
    if (!out) failed = true;
}

bool Trace::Flush() {
    if (!out.is_open()) return true;
    if (!failed && !out.flush()) failed = true;
    return !failed;
}
