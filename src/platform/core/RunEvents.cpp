/*
 * Passes each recorded event straight to the sinks in one list, which is built on first use and
 * shared by recording, registering and removing.
 */
#include "platform/core/RunEvents.h"

#include <utility>

#include "platform/core/SinkList.h"

namespace {
SinkList<std::string_view, std::string_view>& Sinks() {
    static SinkList<std::string_view, std::string_view> sinks;
    return sinks;
}
}  // namespace

void RunEvents::Record(std::string_view category, std::string_view text) {
    Sinks().Call(category, text);
}

int RunEvents::AddSink(Sink sink) {
    return Sinks().Add(std::move(sink));
}

void RunEvents::RemoveSink(int id) {
    Sinks().Remove(id);
}

// Lets a caller skip composing an event that no sink would receive.
bool RunEvents::Listened() {
    return !Sinks().Empty();
}
