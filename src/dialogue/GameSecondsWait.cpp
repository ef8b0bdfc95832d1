/*
 * Sleeps for the requested game time, then yields single frames until the frame count has moved
 * on.
 */
#include "dialogue/GameSecondsWait.h"

#include "platform/time/Time.h"

namespace COLLOQUY {

Routine GameSecondsWait(float seconds) {
    const auto startFrame = Time::FrameCount();
    co_await Wait(seconds);
    while (Time::FrameCount() == startFrame) co_await NextFrame();
}

}  // namespace COLLOQUY
