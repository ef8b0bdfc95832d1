/*
 * Measures a mesh and copies game-made meshes into the form that is drawn. FromMesh takes the
 * arrays as they stand, so a mesh with a catch-up step needs CatchUp called first.
 */
#include "platform/graphics/MeshData.h"

#include <glm/common.hpp>

#include "platform/graphics/Mesh.h"

void MeshData::Bounds(glm::vec3& low, glm::vec3& high) const {
    low = high = positions.empty() ? glm::vec3(0) : positions.front();
    for (const glm::vec3& p : positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
}

MeshData MeshData::FromMesh(const Mesh& mesh, glm::vec3 color) {
    MeshData data;
    data.positions = mesh.vertices;
    data.normals = mesh.normals;
    // Also cuts off normals beyond the last vertex.
    data.normals.resize(mesh.vertices.size(), glm::vec3(0, 1, 0));
    data.colors.assign(mesh.vertices.size(), color);
    data.indices.reserve(mesh.triangles.size());
    const size_t count = mesh.vertices.size();
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // Only the triangle is dropped; the vertices all stay, so the remaining indices need no
        // renumbering.
        if (a >= count || b >= count || c >= count) continue;
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    return data;
}
