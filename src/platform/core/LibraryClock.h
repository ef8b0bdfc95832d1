#pragma once

#include <array>
#include <chrono>

// Time spent inside the libraries the engine calls, by library, so that a whole frame can be
// set beside the library work inside it (the frame benchmark). Off unless switched on: a call
// site then pays one test of a flag.
class LibraryClock {
public:
    enum Library { Bullet, Detour, Store, kLibraries };

    static void SetEnabled(bool on) { enabled = on; }
    static bool Enabled() { return enabled; }
    static void Reset() { spent = {}; }
    static double Seconds(Library library) {
        return std::chrono::duration<double>(spent[library]).count();
    }

    // Adds the time from its making to its end to `library`, while the clock is on.
    class Scope {
    public:
        explicit Scope(Library library) : library(library) {
            if (enabled) start = std::chrono::steady_clock::now();
        }
        ~Scope() {
            if (enabled && start.time_since_epoch().count() != 0)
                spent[library] += std::chrono::steady_clock::now() - start;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Library library;
        std::chrono::steady_clock::time_point start{};
    };

private:
    inline static bool enabled = false;
    inline static std::array<std::chrono::steady_clock::duration, kLibraries> spent{};
};
