#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/LibraryClock.h"

// A scope counts its own time for its own library, within the wall time around it, and only
// while the clock is on.
TEST(LibraryClock, AScopeCountsItsTimeForItsLibraryWhileOn) {
    using Steady = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds pause(30);
    LibraryClock::Reset();
    LibraryClock::SetEnabled(false);
    {
        LibraryClock::Scope off(LibraryClock::Store);
        std::this_thread::sleep_for(pause);
    }
    EXPECT_EQ(LibraryClock::Seconds(LibraryClock::Store), 0);

    LibraryClock::SetEnabled(true);
    const Steady::time_point t0 = Steady::now();
    {
        LibraryClock::Scope on(LibraryClock::Detour);
        std::this_thread::sleep_for(pause);
    }
    const double wall = std::chrono::duration<double>(Steady::now() - t0).count();
    LibraryClock::SetEnabled(false);
    const double counted = LibraryClock::Seconds(LibraryClock::Detour);
    // The rate from counts to seconds is measured, so allow it a part in a thousand.
    EXPECT_GE(counted, 0.999 * std::chrono::duration<double>(pause).count());
    EXPECT_LE(counted, 1.001 * wall);
    EXPECT_EQ(LibraryClock::Seconds(LibraryClock::Bullet), 0);
    EXPECT_EQ(LibraryClock::Seconds(LibraryClock::Store), 0);

    LibraryClock::Reset();
    EXPECT_EQ(LibraryClock::Seconds(LibraryClock::Detour), 0);
}
