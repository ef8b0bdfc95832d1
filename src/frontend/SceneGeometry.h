#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class World;

// The shapes of a scene's colliders as coloured world-space triangles, for the debug view that
// shows what the physics sees: solids by kind, volumes in yellow (when asked for), the ground
// green, the "Water" layer blue.
struct SceneGeometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 color;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    static SceneGeometry Collect(World& world, bool withVolumes);
    void Append(const std::vector<glm::vec3>& positions, const std::vector<int>& triangles,
                glm::vec3 color);
};
