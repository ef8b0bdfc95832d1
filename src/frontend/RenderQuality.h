#pragma once

// What a quality level spends: the sun's shadow map (size in texels, how far from the eye it
// reaches, how often it is drawn again), antialiasing samples, grass tufts per square metre and how
// far they grow, how far small props are drawn as a share of the camera's draw distance, and
// the costlier pixel work (soft shadow edges, bloom). The lowest level is meant for phone-class
// GPUs, the highest for desktops.
struct RenderQuality {
    int shadowSize = 1024;
    float shadowDistance = 25.0f;
    int shadowInterval = 1;  // the shadow map is drawn again at least every this many frames
    int msaaSamples = 0;
    float grassDensity = 0.8f;
    float grassRadius = 14.0f;
    float smallPropDistance = 0.6f;
    bool grassShadows = false;
    bool fineDetail = true;    // soft shadow edges and the finest layer of ground detail
    bool softShadows = false;  // four shadow taps a pixel instead of one
    bool bloom = false;        // the post pass's glow: eight more reads of the picture a pixel

    // Level `level` of `levels` (0 the lowest). Three or more levels spread from Low to High;
    // any level past the second is treated as the highest.
    static RenderQuality ForLevel(int level, int levels);
};
