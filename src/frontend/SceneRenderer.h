#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/ShaderProgram.h"

struct SceneGeometry;
struct ViewCamera;

// Draws a scene's solids flat-shaded under one sun, fading into the sky colour with distance.
class SceneRenderer {
public:
    static constexpr glm::vec3 kSkyColor{0.53f, 0.74f, 0.92f};

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(const SceneGeometry& geometry, const ViewCamera& camera, glm::ivec2 drawableSize);

private:
    ShaderProgram program;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};
