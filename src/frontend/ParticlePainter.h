#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/ScenePacket.h"
#include "frontend/ShaderProgram.h"
#include "frontend/VertexBuffers.h"

// Particles as soft round billboards facing the eye, added onto the picture (sparks and magic
// glow), fading out over the last part of their life, from the corners the game's thread
// gathered (ScenePacket::particles).
class ParticlePainter {
public:
    using Vertex = ScenePacket::Particle;

    ParticlePainter();
    ParticlePainter(const ParticlePainter&) = delete;
    ParticlePainter& operator=(const ParticlePainter&) = delete;

    // Draws into the bound framebuffer, depth-tested against what is there, writing no depth.
    void Draw(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
              const glm::mat4& viewProjection, glm::vec3 right, glm::vec3 up);

private:
    ShaderProgram program;
    VertexBuffers buffers;
};
