#pragma once

#include "platform/math/Vector.h"

// One press of a finger or of the primary mouse button, as the UI system delivers it.
// Positions are screen pixels with the origin at the bottom-left.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};  // since the previous event of this press
};

// A component that takes presses: the UI system gives a press to the first handler at or above
// the topmost graphic under it, then sends that handler the press's drags and its release,
// wherever they happen. A click is a release over the same handler the press began on.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    // Also when the system cancels the press; no click follows then.
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};
