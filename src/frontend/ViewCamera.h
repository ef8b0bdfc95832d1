#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class World;

// Where the picture is seen from: the scene's main camera, else the first object called
// "Main Camera", else a fixed view over the origin. The world is left-handed (+Z forward,
// +X right, +Y up); the matrices turn it into OpenGL's clip space without mirroring it.
struct ViewCamera {
    glm::vec3 position{0.0f, 2.0f, -10.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    static ViewCamera Find(World& world);

    glm::mat4 View() const;
    glm::mat4 Projection(float aspect) const;
};
