#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/FieldCodec.h"

// One noise layer of the sea: {"speed": [x, y], "scale": [x, y], "height": h, "alternate": b}.
struct Octave {
    Vector2 speed{0.0f, 0.0f};  // drift per second; only its length in the alternate mode
    Vector2 scale{1.0f, 1.0f};  // frequency along the grid's x (x) and z (y) axes
    float height = 0;
    bool alternate = false;  // a cosine swell over a still noise pattern
};

template <>
struct FieldCodec<Octave> {
    static void Read(const nlohmann::json& j, Octave& out, LoadContext& ctx);
};
