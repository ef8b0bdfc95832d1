#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "frontend/VertexBuffers.h"

struct MeshData;

// A mesh uploaded to the GPU: one interleaved vertex buffer (position, normal, colour, figure
// part at location 4) and an index buffer in a vertex array. Instanced draws read a vec4 per
// instance at location 3 (x, y, z offset and a uniform scale in w).
class GpuMesh {
public:
    GpuMesh();
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents; `dynamic` for meshes that change every frame (the sea).
    void Upload(const MeshData& mesh, bool dynamic = false);
    void SetInstances(const std::vector<glm::vec4>& instances);
    void Draw() const;
    void DrawInstanced() const;

    bool Empty() const { return indexCount == 0; }
    glm::vec3 Center() const { return center; }
    float Radius() const { return radius; }
    // A figure's joints (one a part), empty for a mesh that is not posed.
    const std::vector<glm::vec3>& Pivots() const { return pivots; }

private:
    VertexBuffers buffers;
    unsigned instanceBuffer = 0;
    int indexCount = 0;
    int instanceCount = 0;
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    std::vector<glm::vec3> pivots;
};
