/*
 * Static getters read one shared clock through a pointer that starts at a built-in idle clock, so
 * there is something to read before any Bind. TimeSinceStartPrecise keeps the double that
 * TimeSinceStart narrows to float.
 */
#pragma once

#include <cstdint>

#include "platform/time/Clock.h"

// The game's view of the running world's clock.
class Time {
public:
    static float DeltaTime() { return clock->CurrentDeltaTime(); }
    static float UnscaledDeltaTime() { return static_cast<float>(clock->unscaledDeltaTime); }
    static float FixedDeltaTime() { return static_cast<float>(clock->fixedDeltaTime); }
    static float TimeSinceStart() { return static_cast<float>(clock->time); }
    static double TimeSinceStartPrecise() { return clock->time; }
    static float RealTimeSinceStart() { return static_cast<float>(clock->unscaledTime); }
    static float TimeScale() { return static_cast<float>(clock->timeScale); }
    static void SetTimeScale(float scale);
    static int64_t FrameCount() { return clock->frameCount; }

    // The clock is borrowed, so rebind before it is destroyed; null returns to idle.
    static void Bind(Clock* c) { clock = c ? c : &idle; }

private:
    inline static Clock idle{};
    inline static Clock* clock = &idle;
};
