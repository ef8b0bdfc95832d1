#pragma once

#include "platform/math/Vector.h"

// An axis-aligned rectangle: its bottom-left corner and its size (y up, as on the screen).
struct Rect {
    Vector2 min{0.0f};
    Vector2 size{0.0f};

    Vector2 Max() const { return min + size; }
    Vector2 Center() const { return min + size * 0.5f; }
    // Edges included, so that a press on a button's border still hits it.
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};
