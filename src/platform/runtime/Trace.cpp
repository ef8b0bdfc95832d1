#include "platform/runtime/Trace.h"

#include "platform/core/Log.h"
#include "platform/time/Time.h"

Trace::Trace(const std::string& path) {
    if (!path.empty()) out.open(path, std::ios::binary | std::ios::trunc);
    logSink = Log::AddSink([this](LogLevel level, std::string_view text) {
        Write(std::string("log.") + std::string(LogLevelName(level)), text);
    });
}

Trace::~Trace() {
    Log::RemoveSink(logSink);
}

void Trace::Write(std::string_view category, std::string_view text) {
    if (!out.is_open()) return;
    out << Time::FrameCount() << ' ' << category << ' ';
    // One event a line: line breaks inside a text are written as \n.
    for (char c : text) {
        if (c == '\n')
            out << "\\n";
        else
            out << c;
    }
    out << '\n';
}
