/*
 * Gathers the triangles of navigation colliders into flat arrays for the mesh builder, and can
 * measure and hash the result. The arrays stay in step: three floats per vertex, three indices per
 * triangle and one walkable byte per triangle.
 */
#include "platform/navigation/NavGeometry.h"

#include <algorithm>
#include <cstring>
#include <glm/vec3.hpp>

#include "platform/navigation/NavHasher.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectPath.h"
#include "platform/scene/SceneObject.h"

NavGeometry NavGeometry::FromColliders(const std::vector<Collider*>& colliders) {
    NavGeometry g;
    std::vector<glm::vec3> points;
    std::vector<int> indices;
    for (const Collider* c : colliders) {
        if (c->NavArea() == NavMeshArea::None || c->IsTrigger() || !c->IsActiveAndEnabled())
            continue;
        points.clear();
        indices.clear();
        c->AppendTriangles(points, indices);
        if (indices.empty()) continue;
        // Each collider numbers its own vertices from 0, so indices are shifted by those already
        // stored: after a collider with 8 vertices, index 2 becomes 10. Take the base before
        // adding points.
        const int base = static_cast<int>(g.vertices.size() / 3);
        for (glm::vec3 p : points) g.vertices.insert(g.vertices.end(), {p.x, p.y, p.z});
        for (int i : indices) g.triangles.push_back(base + i);
        g.walkable.insert(g.walkable.end(), indices.size() / 3,
                          c->NavArea() == NavMeshArea::Walkable ? 1 : 0);
        g.sources.push_back(ObjectPath(c->GetObject()));
    }
    return g;
}

// Starts from the first vertex, not from zero, so a box away from the origin stays tight. Empty
// geometry gives all zeros.
void NavGeometry::Bounds(float* min, float* max) const {
    for (int k = 0; k < 3; ++k) {
        min[k] = vertices.empty() ? 0 : vertices[static_cast<size_t>(k)];
        max[k] = min[k];
    }
    for (size_t i = 0; i < vertices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], vertices[i + k]);
            max[k] = std::max(max[k], vertices[i + k]);
        }
}

// `sources` is left out, so renaming an object keeps the hash. The order of the Add calls is part
// of the result.
uint64_t NavGeometry::Hash(const NavMeshSettings& settings) const {
    NavHasher h;
    h.Add(&settings, sizeof settings);
    h.Add(vertices.data(), vertices.size() * sizeof(float));
    h.Add(triangles.data(), triangles.size() * sizeof(int));
    h.Add(walkable.data(), walkable.size());
    return h.Value();
}
