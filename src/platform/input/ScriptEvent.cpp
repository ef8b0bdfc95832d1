/*
 * Gives an event's frame, converting from seconds when a time is set.
 */
#include "platform/input/ScriptEvent.h"

#include <cmath>

int FrameOf(const ScriptEvent& event, double frameTime) {
    if (!event.seconds) return event.frame;
    return static_cast<int>(std::ceil(*event.seconds / frameTime - 1e-6));
}
