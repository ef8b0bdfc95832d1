#pragma once

#include <array>
#include <chrono>

// What each pass of a frame cost, for the benchmark: each pass is finished (glFinish) before
// the next starts, so a pass's wall time is all of its work over the rasteriser's threads.
// Timing costs the overlap between passes; frames not asked to be timed never pay for it.
struct PassTimes {
    enum Pass { kShadows, kProps, kTerrain, kGrass, kSky, kSea, kRest, kWidgets, kPasses };
    static constexpr std::array<const char*, kPasses> kNames{
        "shadows", "props", "terrain", "grass", "sky", "sea", "rest", "widgets"};

    std::array<double, kPasses> seconds{};
    int frames = 0;
    int shadowDraws = 0;  // frames of those that drew the shadow map again

    // Finishes what was asked of the GPU since the last lap and books it to `pass`.
    void Lap(Pass pass);
    void Start();

private:
    std::chrono::steady_clock::time_point last;
};
