/*
 * Derives a mesh's normals and local bounds from its current vertices and triangles, so these are
 * to be worked out again after the geometry changes.
 */
#include "platform/graphics/Mesh.h"

#include <algorithm>

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3Zero());
    const std::size_t n = vertices.size();
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= n || b >= n || c >= n) continue;
        // Left unnormalised: its length is twice the triangle's area, so a larger triangle weighs
        // more in the sum.
        const Vector3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& v : normals) v = Normalized(v);
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box.
    bounds.min = bounds.max = vertices[0];
    for (const Vector3& v : vertices) {
        bounds.min = glm::min(bounds.min, v);
        bounds.max = glm::max(bounds.max, v);
    }
    MarkChanged();
}
