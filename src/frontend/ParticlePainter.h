#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/ShaderProgram.h"
#include "frontend/VertexBuffers.h"

class World;

// Particles as soft round billboards facing the eye, added onto the picture (sparks and magic
// glow), fading out over the last part of their life. Their colour is their object's renderer
// colour, else a warm spark yellow.
class ParticlePainter {
public:
    ParticlePainter();
    ParticlePainter(const ParticlePainter&) = delete;
    ParticlePainter& operator=(const ParticlePainter&) = delete;

    // Draws into the bound framebuffer, depth-tested against what is there, writing no depth.
    void Draw(World& world, const glm::mat4& viewProjection, glm::vec3 right, glm::vec3 up);
    size_t LastCount() const { return count; }

private:
    struct Vertex {
        glm::vec3 center;
        glm::vec2 corner;
        glm::vec4 color;
        float size;
    };
    ShaderProgram program;
    VertexBuffers buffers;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    size_t count = 0;
};
