#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

// The lattice hash shared by the scalar and the vector noise: Perlin's permutation, doubled so
// that a hash can index one past 255 without wrapping. Shuffled here from a fixed seed by our own
// generator: std::shuffle's order is left to the library, and the sea must look the same
// wherever the game is built.
namespace perlin {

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

inline constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Neighbouring entries paired in 32 bits, p[i] | p[i + 1] << 8, so that one gather fetches the
// hashes of two neighbouring lattice rows.
constexpr std::array<std::int32_t, 511> MakePairedPermutation() {
    std::array<std::int32_t, 511> paired{};
    for (int i = 0; i < 511; ++i) paired[i] = kPermutation[i] | (kPermutation[i + 1] << 8);
    return paired;
}

inline constexpr std::array<std::int32_t, 511> kPairedPermutation = MakePairedPermutation();

// The paired hashes run on past the doubled table (wrapping as the permutation does), so that
// sixteen neighbouring rows from any p[x] + y can be read with plain loads.
inline constexpr std::size_t kWideRows = 528;
constexpr std::array<std::int32_t, kWideRows> MakeWidePairedPermutation() {
    std::array<std::int32_t, kWideRows> wide{};
    for (std::size_t i = 0; i < kWideRows; ++i)
        wide[i] = kPermutation[i & 255] | (kPermutation[(i + 1) & 255] << 8);
    return wide;
}

inline constexpr std::array<std::int32_t, kWideRows> kWidePairedPermutation =
    MakeWidePairedPermutation();

// 6t⁵ − 15t⁴ + 10t³: its first and second derivatives vanish at 0 and 1, so the noise has no
// creases along the lattice lines. Only files built without floating-point contraction include
// this, so every caller rounds each step alike.
inline float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// A lattice coordinate (a whole-numbered float) wrapped into 0 … 255, exact for any finite float.
inline int LatticeIndex(float cell) {
    // Within the range of int the low byte of its two's complement is already the cell mod 256.
    if (std::fabs(cell) < 2147483648.0f) return static_cast<int>(cell) & 255;
    double wrapped =
        static_cast<double>(cell) - 256.0 * std::floor(static_cast<double>(cell) / 256.0);
    return static_cast<int>(wrapped) & 255;
}

}  // namespace perlin
