#pragma once

#include <functional>
#include <string_view>

// What happened in the game that someone outside it may want to check: music, sounds, links,
// dialogue lines, scene loads. Each event is a category ("music") and a text ("start 3"); the
// run's trace listens and writes one line an event (docs/trace.md). With no listener an event
// costs a function call.
class RunEvents {
public:
    using Sink = std::function<void(std::string_view category, std::string_view text)>;

    static void Record(std::string_view category, std::string_view text);
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static bool Listened();
};
