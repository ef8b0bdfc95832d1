#pragma once

#include <string>

// The GLSL of the scene's passes. Every lit pass shares one block of sky, fog, shadow and noise
// functions, so the fog always fades into the very sky drawn behind it.
//
// The lit and water passes come in variants: a software rasteriser runs both sides of every
// branch for every pixel, so what a pixel need not pay for (the terrain's paint on a prop, soft
// shadow taps on a level without them, a lamp that is off) is compiled out, not branched over.
namespace SceneShaders {

enum Feature : unsigned {
    kTerrain = 1u << 0,      // painted by height, slope and path instead of vertex colours
    kGrass = 1u << 1,        // instanced tufts bending in the wind
    kShadows = 1u << 2,      // the sun's shadow map is read
    kSoftShadows = 1u << 3,  // four taps of it instead of one
    kFineDetail = 1u << 4,   // the ground's finest layers of detail
    kLamp = 1u << 5,         // the hand-held light
    kPosed = 1u << 6,        // a figure moving its parts (a matrix a part)
    kGlow = 1u << 7,         // gives off its own light: unlit, untouched by shade
};

// `source` (starting with its #version line) with each feature defined to 1 or 0.
std::string Variant(const char* source, unsigned features);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kWaterFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;

}  // namespace SceneShaders
