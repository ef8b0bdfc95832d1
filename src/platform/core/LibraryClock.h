#pragma once

#include <array>
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

// Time spent inside the libraries the engine calls, by library, so that a whole frame can be
// set beside the library work inside it (the frame benchmark). Off unless switched on: a call
// site then pays one test of a flag.
//
// On x86 the clock reads the processor's time-stamp counter, a third of the cost of a
// steady_clock read here, and turns counts into seconds by a rate measured once against
// steady_clock; elsewhere it reads steady_clock itself.
class LibraryClock {
public:
    enum Library { Bullet, Detour, Store, kLibraries };

    static void SetEnabled(bool on) { enabled = on; }
    static bool Enabled() { return enabled; }
    static void Reset() { spent = {}; }
    static double Seconds(Library library);

    // Adds the time from its making to its end to `library`, while the clock is on.
    class Scope {
    public:
        explicit Scope(Library library) : library(library) {
            if (enabled) start = Now();
        }
        ~Scope() {
            if (enabled && start != 0) spent[library] += Now() - start;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Library library;
        std::uint64_t start = 0;
    };

    // The clock's own count: time-stamp counts, or steady_clock's ticks.
    static std::uint64_t Now() {
#if defined(__x86_64__) || defined(__i386__)
        return __rdtsc();
#else
        return static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
#endif
    }
    // Seconds per count of Now().
    static double SecondsPerCount();

private:
    inline static bool enabled = false;
    inline static std::array<std::uint64_t, kLibraries> spent{};
};
