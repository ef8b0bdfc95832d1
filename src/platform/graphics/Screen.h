#pragma once

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/math/Vector.h"

// The size of the screen in pixels, as this frame's input snapshot reports it; 1920 × 1080 when
// no input state is current (tests, tools), so that cameras and canvases always have a size.
// Read inline: every canvas asks each frame whether the screen changed.
class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static int Width() {
        const InputState* s = Input::Current();
        const int w = s ? s->ScreenWidth() : 0;
        return w > 0 ? w : kDefaultWidth;
    }
    static int Height() {
        const InputState* s = Input::Current();
        const int h = s ? s->ScreenHeight() : 0;
        return h > 0 ? h : kDefaultHeight;
    }
    static Vector2 Size() {
        return Vector2(static_cast<float>(Width()), static_cast<float>(Height()));
    }
};
