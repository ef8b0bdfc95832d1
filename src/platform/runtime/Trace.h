#pragma once

#include <fstream>
#include <string>
#include <string_view>

// What happened in a run, one line an event, "FRAME CATEGORY TEXT". Nothing in it depends on
// the wall clock or on addresses, so the same scene, script and seed give the same bytes.
class Trace {
public:
    // An empty path writes nothing (but still takes the calls).
    explicit Trace(const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool IsOpen() const { return out.is_open(); }
    void Write(std::string_view category, std::string_view text);

private:
    std::ofstream out;
    int logSink = 0;
};
