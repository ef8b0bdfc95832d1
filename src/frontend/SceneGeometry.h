#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class World;

// The solid shapes of a scene as coloured world-space triangles: every simulated collider that
// is not a volume, in a colour of its own (its object's material when it has one, else one for
// its kind; terrain by height, sand low and grass high).
struct SceneGeometry {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 color;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    static SceneGeometry Collect(World& world);
    void Append(const std::vector<glm::vec3>& positions, const std::vector<int>& triangles,
                glm::vec3 color);
};
