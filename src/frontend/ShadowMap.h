#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

// The sun's depth map: a square depth texture seen along the sun's rays, covering a box around
// the eye that follows it in whole texels, so shadow edges do not crawl as the player walks.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `size` texels square (again, when the size changed) and binds it for
    // drawing; the matrix sees `radius` metres around `focus`.
    void Begin(int size, glm::vec3 focus, glm::vec3 toSun, float radius);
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
