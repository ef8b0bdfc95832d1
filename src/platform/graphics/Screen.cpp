/*
 * Reads the screen's size from Input, using the defaults when it is not positive.
 */
#include "platform/graphics/Screen.h"

#include "platform/input/Input.h"

int Screen::Width() {
    const int w = Input::ScreenWidth();
    return w > 0 ? w : kDefaultWidth;
}

int Screen::Height() {
    const int h = Input::ScreenHeight();
    return h > 0 ? h : kDefaultHeight;
}
