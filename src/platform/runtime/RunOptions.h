#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How the window opens: as it was left last time, or as the command line asks.
enum class WindowMode { Remembered, Windowed, Fullscreen };

// The command line of `isle` (playing; `check` and `prefs` are sub-commands).
struct RunOptions {
    bool headless = false;
    std::string scene;  // empty: the first scene of the build list
    int frames = -1;    // -1: until the script ends, or 600 frames without a script
    std::string scriptFile;
    uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    std::string dataDir;  // empty: the default data directory
    std::string traceFile;
    std::string assetsDir;  // empty: next to the executable, else the source tree's assets/
    bool help = false;
    bool version = false;
    bool hasWindowQuery = false;
    WindowMode windowMode = WindowMode::Remembered;
    int windowWidth = 0;  // 0: the remembered size (a window only)
    int windowHeight = 0;
};

struct ParsedCommandLine {
    enum class Kind { Play, Check, Prefs } kind = Kind::Play;
    RunOptions options;
    std::vector<std::string> rest;  // arguments of a sub-command
    std::string error;              // non-empty: bad arguments (exit code 2)
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();
