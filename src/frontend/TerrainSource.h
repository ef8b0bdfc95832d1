#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/MeshData.h"

class TerrainCollider;
class HeightMap;

// One terrain's drawing, worked out on the game's thread from its collider and never changed
// after: its triangles in chunks and its heights for the sea's depth.
struct TerrainSource {
    struct Chunk {
        MeshData mesh;
        glm::vec3 center{0.0f};  // in the terrain's frame
        float radius = 0.0f;
    };
    std::vector<Chunk> chunks;
    std::vector<float> heights;  // world metres above the terrain's origin, row by row
    int samplesX = 0;
    int samplesZ = 0;
    glm::vec2 size{0.0f};

    static std::shared_ptr<const TerrainSource> Build(const TerrainCollider& terrain,
                                                      const HeightMap* paths);
};
