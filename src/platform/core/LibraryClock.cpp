#include "platform/core/LibraryClock.h"

#include <thread>

double LibraryClock::Seconds(Library library) {
    return static_cast<double>(spent[library]) * SecondsPerCount();
}

double LibraryClock::SecondsPerCount() {
#if defined(__x86_64__) || defined(__i386__)
    // Measured once, over a pause long enough that reading both clocks at either end, and
    // being descheduled between the reads, weighs a few parts in ten thousand at most.
    static const double rate = [] {
        using Steady = std::chrono::steady_clock;
        const Steady::time_point t0 = Steady::now();
        const std::uint64_t c0 = Now();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const Steady::time_point t1 = Steady::now();
        const std::uint64_t c1 = Now();
        return std::chrono::duration<double>(t1 - t0).count() / static_cast<double>(c1 - c0);
    }();
    return rate;
#else
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(1)).count();
#endif
}
