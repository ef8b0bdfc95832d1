#pragma once

#include "platform/time/Routine.h"

namespace COLLOQUY {

// Waits `seconds` of game time (held while the time scale is 0), and in any case into a later
// frame: a wait of 0 (or less) started before this frame's routine phase would otherwise end
// within the same frame.
Routine GameSecondsWait(float seconds);

}  // namespace COLLOQUY
