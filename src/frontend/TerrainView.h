#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "frontend/GpuMesh.h"

struct TerrainSource;

// The drawn form of one terrain: its chunks on the GPU, and its heights as a float texture the
// sea reads to know how deep it is.
class TerrainView {
public:
    struct Chunk {
        std::unique_ptr<GpuMesh> mesh;
        glm::vec3 center{0.0f};  // in the terrain's frame
        float radius = 0.0f;
    };

    explicit TerrainView(const TerrainSource& terrain);
    ~TerrainView();
    TerrainView(const TerrainView&) = delete;
    TerrainView& operator=(const TerrainView&) = delete;

    const std::vector<Chunk>& Chunks() const { return chunks; }
    unsigned HeightTexture() const { return heightTexture; }
    // World x, z of the corner and the world size, for the texture's lookups.
    glm::vec4 GroundRect(const glm::mat4& toWorld) const;

private:
    std::vector<Chunk> chunks;
    unsigned heightTexture = 0;
    glm::vec2 size{0.0f};
};
