#pragma once

#include <glm/mat4x4.hpp>

#include "frontend/ShadowVolume.h"

// The sun's depth map: a square depth texture seen along the sun's rays, covering the box a
// ShadowVolume places around the eye.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map the volume's size (again, when the size changed) and binds it for drawing
    // what the volume sees.
    void Begin(const ShadowVolume& volume);
    void End();
    const glm::mat4& LightViewProjection() const { return lightViewProjection; }
    unsigned Texture() const { return texture; }
    int Size() const { return size; }

private:
    unsigned framebuffer = 0;
    unsigned texture = 0;
    int size = 0;
    glm::mat4 lightViewProjection{1.0f};
};
