#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Collider;
struct NavMeshSettings;

// The triangles a navigation mesh is built from, in world space, with an area per triangle:
// walkable (where flat enough) or an obstacle only.
struct NavGeometry {
    std::vector<float> vertices;          // x, y, z, …
    std::vector<int> triangles;           // three vertex indices each
    std::vector<unsigned char> walkable;  // per triangle
    std::vector<std::string> sources;     // objects that gave geometry, for messages

    // The enabled, active, solid colliders marked for navigation (NavMeshArea other than None).
    static NavGeometry FromColliders(const std::vector<Collider*>& colliders);

    bool Empty() const { return triangles.empty(); }
    size_t TriangleCount() const { return triangles.size() / 3; }
    void Bounds(float* min, float* max) const;
    // Of the geometry and the settings together: equal meshes have equal hashes.
    uint64_t Hash(const NavMeshSettings& settings) const;
};
