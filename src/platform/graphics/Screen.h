#pragma once

#include "platform/math/Vector.h"

// The size of the screen in pixels, as this frame's input snapshot reports it; 1920 × 1080 when
// no input state is current (tests, tools), so that cameras and canvases always have a size.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int Width();
    static int Height();
    static Vector2 Size() {
        return Vector2(static_cast<float>(Width()), static_cast<float>(Height()));
    }
};
