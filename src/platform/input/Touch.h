#pragma once

#include <glm/vec2.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as this frame's snapshot reports it. Positions are in pixels with the
// origin at the bottom-left of the screen. The default value belongs to no finger.
struct Touch {
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};
    // Movement since the previous frame's report; zero on the frame the touch began.
    glm::vec2 deltaPosition{0.0f};
};
