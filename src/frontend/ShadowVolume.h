#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

struct ViewCamera;

// The box the sun's shadow map sees: `radius` metres either side of a focus ahead of the eye,
// across the sun's rays, and far along them both ways. Placed on the game's thread, so that the
// shadow's casters are gathered from the very box the render thread draws them into; the focus
// keeps to a grid of whole texels in the sun's view, so the map stays put (and need not be drawn
// again) while the eye moves within one step, and shadow edges do not crawl when it does move.
struct ShadowVolume {
    static constexpr glm::vec3 kToSun{0.42f, 0.78f, 0.46f};  // high in the south-east
    static constexpr float kReach = 200.0f;  // how far along the rays the box reaches each way
    static constexpr int kStepsAcross = 32;  // grid steps across the box's width

    glm::vec3 focus{0.0f};
    float radius = 0.0f;  // 0: no shadows
    int size = 0;         // texels square

    // The box for a map of `size` texels reaching `distance` metres; none for `size` 0.
    static ShadowVolume Place(const ViewCamera& camera, int size, float distance);

    // Whether a sphere can cast into the box (or be shadowed in it).
    bool Reaches(glm::vec3 center, float sphereRadius) const;
    glm::mat4 LightViewProjection() const;
    bool operator==(const ShadowVolume&) const = default;
};
