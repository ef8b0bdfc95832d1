#include "platform/math/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// Perlin's permutation doubled, so that a lattice hash can index one past 255 without wrapping.
// Shuffled here from a fixed seed by our own generator: std::shuffle's order is left to the
// library, and the sea must look the same wherever the game is built.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> shuffled{};
    for (int i = 0; i < 256; ++i) shuffled[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x1515EA5Eu;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;  // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        std::swap(shuffled[i], shuffled[j]);
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = shuffled[i & 255];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// 6t⁵ − 15t⁴ + 10t³: its first and second derivatives vanish at 0 and 1, so the noise has no
// creases along the lattice lines.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The dot product of (x, y) with one of eight gradients: the four diagonals and the four axes.
float Gradient(std::uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The lattice coordinate wrapped into 0 … 255, exact for any finite float.
int LatticeIndex(float cell) {
    double wrapped =
        static_cast<double>(cell) - 256.0 * std::floor(static_cast<double>(cell) / 256.0);
    return static_cast<int>(wrapped) & 255;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float cellX = std::floor(x);
    float cellY = std::floor(y);
    int xi = LatticeIndex(cellX);
    int yi = LatticeIndex(cellY);
    float u = x - cellX;
    float v = y - cellY;

    const auto& p = kPermutation;
    std::uint8_t h00 = p[p[xi] + yi];
    std::uint8_t h10 = p[p[xi + 1] + yi];
    std::uint8_t h01 = p[p[xi] + yi + 1];
    std::uint8_t h11 = p[p[xi + 1] + yi + 1];

    float fu = Fade(u);
    float bottom = Mix(Gradient(h00, u, v), Gradient(h10, u - 1.0f, v), fu);
    float top = Mix(Gradient(h01, u, v - 1.0f), Gradient(h11, u - 1.0f, v - 1.0f), fu);
    float raw = Mix(bottom, top, Fade(v));

    // In two dimensions the raw noise is bounded by √2/2 times the longest gradient, here a
    // diagonal of length √2: it lies within ±1, so halving it fills 0 … 1. The clamp only
    // catches rounding.
    float value = 0.5f + 0.5f * raw;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}
