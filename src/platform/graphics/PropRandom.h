#pragma once

#include <cstdint>

// A small generator of its own for shaping props from a seed. Props never draw from the game's
// shared generator: how a tree looks must not change the order of the game's draws, and the
// same seed must give the same mesh in every run.
class PropRandom {
public:
    explicit PropRandom(uint32_t seed)
        : state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint32_t Next() {
        // SplitMix64: fast, and every seed gives a well-mixed stream.
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    // A float in [low, high].
    float Range(float low, float high) {
        return low + (high - low) * static_cast<float>(Next()) / 4294967295.0f;
    }

    // A value in [-1, 1] that depends only on its inputs.
    static float Hash(int x, int y, int z, uint32_t seed);

private:
    uint64_t state;
};
