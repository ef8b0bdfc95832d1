#pragma once

#include <cstdint>

// The one random generator of the game (PCG32), seeded at launch, so a run is repeatable from
// its seed. Draws: integers over [min, max) exclude max; floats over [min, max] include both
// ends; Value() is a float in [0, 1]. The draw formulas are our own, so results are the same
// with every compiler and standard library.
class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    // The raw 32-bit stream, for engine code that needs its own draws.
    static uint32_t Next();

private:
    inline static uint64_t state = 0x853c49e6748fea9bULL;
    inline static uint64_t increment = 0xda3e39cb94b95bdbULL;
};
