#pragma once

#include "platform/scene/FieldCodec.h"

// Room kept free inside a rectangle's edges.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// {"left": 4, "right": 4, "top": 2, "bottom": 2}; keys left out are 0.
template <>
struct FieldCodec<RectOffset> {
    static void Read(const nlohmann::json& j, RectOffset& out, LoadContext& ctx);
};
