/*
 * Turns boxes and capsules into world-space triangles added to the end of the caller's lists. Each
 * function notes the vertex count on entry and offsets its indices by it, so several shapes can
 * share one pair of lists. Corners are transformed first, and AddFacingOut then picks each
 * triangle's winding from the transformed points, so the faces still point outward when toWorld
 * mirrors the shape.
 */
#include "platform/physics/ShapeTriangles.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace {

// Adds a triangle of a convex shape, turned so that it faces away from `inside`.
void AddFacingOut(std::vector<glm::vec3>& vertices, std::vector<int>& indices, int a, int b, int c,
                  glm::vec3 inside) {
    const glm::vec3 pa = vertices[static_cast<size_t>(a)];
    const glm::vec3 n =
        glm::cross(vertices[static_cast<size_t>(b)] - pa, vertices[static_cast<size_t>(c)] - pa);
    // The squared length of n is four times the squared area, so this drops triangles with almost
    // no area, which have no usable normal.
    if (glm::dot(n, n) < 1e-12f) return;  // the seam of a sphere's two equators
    const glm::vec3 centroid =
        (pa + vertices[static_cast<size_t>(b)] + vertices[static_cast<size_t>(c)]) / 3.0f;
    // A convex shape lies wholly on one side of each of its faces, so a normal that points towards
    // the inner point means the winding is reversed. Swapping two corners turns it round.
    if (glm::dot(n, centroid - inside) < 0) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

}  // namespace

void AppendBoxTriangles(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size,
                        std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    const int base = static_cast<int>(vertices.size());
    const glm::vec3 h = size * 0.5f;
    // The bits of i choose the signs for x, y and z: corner 5, binary 101, is (+x, -y, +z).
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(center + corner, 1)));
    }
    const glm::vec3 inside = glm::vec3(toWorld * glm::vec4(center, 1));
    // Each face by the bit that is fixed on it, two triangles a face.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // The four corners are listed in order around the face, so the triangles 0-1-2 and 0-2-3 of
    // that list cover it without overlapping.
    for (const auto& f : kFaces) {
        AddFacingOut(vertices, indices, base + f[0], base + f[1], base + f[2], inside);
        AddFacingOut(vertices, indices, base + f[0], base + f[2], base + f[3], inside);
    }
}

void AppendCapsuleTriangles(const glm::mat4& toWorld, glm::vec3 center, int axis, float radius,
                            float halfLength, std::vector<glm::vec3>& vertices,
                            std::vector<int>& indices) {
    constexpr int kSegments = 8;
    constexpr int kRingsPerCap =
        2;  // rings strictly between a pole and the equator, plus the equator
    // The two axes across the capsule follow in cyclic order: for axis 1 they are 2 and 0.
    const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
    const int base = static_cast<int>(vertices.size());
    auto point = [&](float along, float c, float s) {
        glm::vec3 p = center;
        p[axis] += along;
        p[a1] += c;
        p[a2] += s;
        return glm::vec3(toWorld * glm::vec4(p, 1));
    };
    // Rings from the low pole to the high one; the equator appears twice, once for each cap.
    std::vector<std::pair<float, float>> rings;  // (position along the axis, ring radius)
    // The latitudes are 45° and then 0°. With a radius and half length of 1, the rings lie at
    // -1.707 and -1 with radii 0.707 and 1; the loop below mirrors them.
    for (int i = 1; i <= kRingsPerCap; ++i) {
        const float lat =
            (std::numbers::pi_v<float> / 2) * (1.0f - static_cast<float>(i) / kRingsPerCap);
        rings.emplace_back(-halfLength - radius * std::sin(lat), radius * std::cos(lat));
    }
    for (int i = kRingsPerCap; i >= 1; --i) {
        const float lat =
            (std::numbers::pi_v<float> / 2) * (1.0f - static_cast<float>(i) / kRingsPerCap);
        rings.emplace_back(halfLength + radius * std::sin(lat), radius * std::cos(lat));
    }
    // The vertex order is low pole, four rings of eight, high pole: 34 vertices in all. The index
    // formula in `at` depends on it.
    vertices.push_back(point(-halfLength - radius, 0, 0));
    for (const auto& [along, r] : rings)
        for (int s = 0; s < kSegments; ++s) {
            const float t = (2 * std::numbers::pi_v<float>)*static_cast<float>(s) / kSegments;
            vertices.push_back(point(along, r * std::cos(t), r * std::sin(t)));
        }
    vertices.push_back(point(halfLength + radius, 0, 0));
    const glm::vec3 inside = glm::vec3(toWorld * glm::vec4(center, 1));
    const int ringCount = static_cast<int>(rings.size());
    const int top = static_cast<int>(vertices.size()) - 1;
    // The modulo joins the last segment to the first: s = 8 gives vertex 0 of the ring again.
    auto at = [&](int ring, int s) { return base + 1 + ring * kSegments + (s % kSegments); };
    for (int s = 0; s < kSegments; ++s) {
        AddFacingOut(vertices, indices, base, at(0, s), at(0, s + 1), inside);
        // For a sphere the two equator rings coincide, so the middle band has no area and
        // AddFacingOut drops it, leaving 48 triangles instead of a capsule's 64.
        for (int r = 0; r + 1 < ringCount; ++r) {
            AddFacingOut(vertices, indices, at(r, s), at(r + 1, s), at(r + 1, s + 1), inside);
            AddFacingOut(vertices, indices, at(r, s), at(r + 1, s + 1), at(r, s + 1), inside);
        }
        AddFacingOut(vertices, indices, top, at(ringCount - 1, s), at(ringCount - 1, s + 1),
                     inside);
    }
}
