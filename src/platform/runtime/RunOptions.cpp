/*
 * Turns the argument list into a ParsedCommandLine in a single pass from left to right. The first
 * word may choose a sub-command, and the rest fill RunOptions or, for a sub-command, its own
 * argument list. An option given twice keeps its last value. The first mistake is stored as text
 * and ends the pass, so a caller must look at `error` before using the options, which may be only
 * partly filled. Nothing is printed here.
 */
#include "platform/runtime/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The whole string must be the number: "12x", "+5", " 5" and "" all fail, as does a value too
// large for long long. `out` may already be changed on failure, as with "12x", which leaves 12 in
// it.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    // strtod consumes nothing from an empty string, so the end test below would accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // isfinite turns away "inf" and "nan", which strtod accepts, and numbers that overflow to
    // infinity.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "1280x720": two whole numbers from 1 to 16384.
bool ParseSize(const std::string& s, int& width, int& height) {
    // Splits at the first "x": "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3",
    // which ParseInt refuses.
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    long long w = 0, h = 0;
    if (!ParseInt(s.substr(0, x), w) || !ParseInt(s.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    // The outputs are written only once both numbers have passed, so a bad size leaves the earlier
    // one in place. The range test also makes the casts to int exact.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// The defaults and exit codes are plain text, so they must be changed by hand along with the code
// that sets them, such as seed 1 and frame time 1/60 in RunOptions.
const char* UsageText() {
    return "usage: isle [play] [options]     play the game\n"
           "       isle check [options] [PATH...]\n"
           "                                 check content files (default: the whole assets "
           "folder)\n"
           "       isle prefs list|get KEY|set KEY int|float|string VALUE|delete KEY|wipe\n"
           "       isle help                 this text\n"
           "options:\n"
           "  --headless        no window, no sound card, fixed frame time; without a display\n"
           "                    every run is headless\n"
           "  --scene NAME      start in this scene (default: the first of the build list)\n"
           "  --frames N        stop after N frames (default: a headless run ends with its\n"
           "                    script, or after 600 frames without one; a window run ends\n"
           "                    with its script, or when the window is closed)\n"
           "  --script FILE     input script to play, headless or in a window\n"
           "  --seed S          seed of the random generator (default 1)\n"
           "  --frame-time T    seconds per headless frame (default 1/60)\n"
           "  --data-dir DIR    where the saved state lives\n"
           "  --assets DIR      the content folder (default: assets/ next to the program, else\n"
           "                    the one it was built from)\n"
           "  --trace FILE      write what happened to FILE (docs/trace.md)\n"
           "  --windowed        play in a window (remembered for the next launch)\n"
           "  --fullscreen      play full screen (remembered; F11 switches while playing)\n"
           "  --size WxH        the window's size in pixels, such as 1280x720 (remembered)\n"
           "                    F12 while playing saves a screenshot in the data folder\n"
           "  --help, --version\n"
           "exit codes: 0 ok, 1 runtime error, 2 bad arguments or bad content\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    size_t i = 0;
    // A sub-command counts only as the very first argument; `args` therefore must not include the
    // program's name. "play" keeps the default kind, and "help" sets the same flag as --help.
    if (!args.empty() && args[0] == "check") {
        r.kind = ParsedCommandLine::Kind::Check;
        i = 1;
    } else if (!args.empty() && args[0] == "play") {
        i = 1;
    } else if (!args.empty() && args[0] == "help") {
        r.options.help = true;
        i = 1;
    } else if (!args.empty() && args[0] == "prefs") {
        r.kind = ParsedCommandLine::Kind::Prefs;
        i = 1;
    }
    RunOptions& o = r.options;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value so that the loop does not read it as an option. The value is
        // taken as it stands, even with a leading dash: "--scene --headless" asks for a scene
        // named "--headless". With nothing left it sets the error and returns null, and the
        // callers then skip their own test.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                r.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--has-window")
            o.hasWindowQuery = true;
        else if (a == "--windowed")
            o.windowMode = WindowMode::Windowed;
        else if (a == "--fullscreen")
            o.windowMode = WindowMode::Fullscreen;
        else if (a == "--size") {
            if (auto v = value("--size"); v && !ParseSize(*v, o.windowWidth, o.windowHeight))
                r.error = "--size takes WIDTHxHEIGHT, each a whole number from 1 to 16384";
        } else if (a == "--scene") {
            if (auto v = value("--scene")) o.scene = *v;
        } else if (a == "--script") {
            if (auto v = value("--script")) o.scriptFile = *v;
        } else if (a == "--data-dir") {
            if (auto v = value("--data-dir")) o.dataDir = *v;
        } else if (a == "--trace") {
            if (auto v = value("--trace")) o.traceFile = *v;
        } else if (a == "--assets") {
            if (auto v = value("--assets")) o.assetsDir = *v;
        } else if (a == "--frames") {
            long long n = 0;
            // Negative numbers are refused, so the -1 that means "no limit given" can come only
            // from the default. The upper bound fits in an int.
            if (auto v = value("--frames"); v && (!ParseInt(*v, n) || n < 0 || n > 100000000))
                r.error = "--frames takes a whole number from 0 to 100000000";
            o.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n = 0;
            // Read as a signed number, so the largest seed accepted is 9223372036854775807.
            if (auto v = value("--seed"); v && (!ParseInt(*v, n) || n < 0))
                r.error = "--seed takes a whole number of at least 0";
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--frame-time") {
            double t = 0;
            if (auto v = value("--frame-time"); v && (!ParseDouble(*v, t) || t <= 0 || t > 1))
                r.error = "--frame-time takes seconds above 0 and at most 1";
            o.frameTime = t;
        } else if (r.kind != ParsedCommandLine::Kind::Play &&
                   (a.empty() || a[0] != '-' || r.kind == ParsedCommandLine::Kind::Prefs)) {
            // `check` keeps only words without a leading dash, so a mistyped option is still an
            // error there. `prefs` keeps every word not matched above, which lets "prefs set
            // volume int -5" store a negative value.
            r.rest.push_back(a);
        } else {
            r.error = "unknown option '" + a + "'";
        }
        // Stopping here keeps the first message from being overwritten by a later one.
        if (!r.error.empty()) break;
    }
    return r;
}
