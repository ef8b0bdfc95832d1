#pragma once

// An RGBA colour with channels in 0 … 1. Three-channel aggregate initialisation gives an opaque
// colour, as authored colours without alpha expect.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};
