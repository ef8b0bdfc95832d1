/*
 * Changes the clock's time scale, keeping the old one when given NaN, infinity or a negative.
 */
#include "platform/time/Time.h"

#include <cmath>

#include "platform/core/Log.h"

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("time scale must be a finite number of at least 0; kept as it was");
        return;
    }
    clock->timeScale = scale;
}
