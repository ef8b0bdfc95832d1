#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// What happened in a run, one line an event, "FRAME CATEGORY TEXT" (docs/trace.md). Nothing in
// it depends on the wall clock or on addresses, so the same scene, script and seed give the
// same bytes. It takes the log's entries and the game's RunEvents by itself.
class Trace {
public:
    // An empty path writes nothing (but still takes the calls).
    explicit Trace(const std::string& path);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    bool IsOpen() const { return out.is_open(); }
    const std::string& Path() const { return path; }
    // The number every following line carries: the frame of the run being played.
    void SetFrame(int64_t number) { frame = number; }
    void Write(std::string_view category, std::string_view text);
    // Hands what was written to the file. False once a write has failed (a full disk).
    bool Flush();

private:
    std::ofstream out;
    std::string path;
    int64_t frame = 0;
    bool failed = false;
    int logSink = 0;
    int eventSink = 0;
};
