/*
 * Times render passes by waiting for the GPU to finish before each reading of the clock.
 */
#include "frontend/PassTimes.h"

#include <GL/gl.h>

void PassTimes::Start() {
    glFinish();
    last = std::chrono::steady_clock::now();
}

void PassTimes::Lap(Pass pass) {
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    seconds[pass] += std::chrono::duration<double>(now - last).count();
    last = now;
}
