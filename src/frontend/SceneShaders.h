#pragma once

// The GLSL of the scene's passes. Every lit pass shares one block of sky, fog, shadow and noise
// functions, so the fog always fades into the very sky drawn behind it.
namespace SceneShaders {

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
