/*
 * Turns a vertex and index list into a Bullet triangle shape for physics, and into world-space
 * triangles for the navigation bake. Both paths take their indices from ValidTriangles, so they
 * agree on which triangles exist. BuildShape applies only the scale to the vertices, while
 * AppendTriangles applies the object's whole transform.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ObjectPath.h"
#include "platform/scene/SceneObject.h"

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> meshVertices, std::vector<int> meshTriangles) {
    vertices = std::move(meshVertices);
    triangles = std::move(meshTriangles);
    ShapeChanged();
}

std::vector<int> MeshCollider::ValidTriangles() const {
    std::vector<int> valid;
    valid.reserve(triangles.size());
    const int count = static_cast<int>(vertices.size());
    // The bound skips an incomplete last triple: with 7 indices, i takes 0 and 3, and the seventh
    // index is ignored.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        valid.insert(valid.end(), {a, b, c});
    }
    return valid;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(glm::vec3 scale, std::string& problem) {
    // Tests the scaled value, since finite factors can still overflow when multiplied.
    for (glm::vec3 v : vertices)
        if (!IsFinite(v * scale)) {
            problem = "a vertex or the scale is not finite";
            return nullptr;
        }
    const std::vector<int> valid = ValidTriangles();
    if (valid.size() != triangles.size() - triangles.size() % 3 || triangles.size() % 3 != 0)
        Log::Warning(Describe(*this) + ": " +
                     std::to_string(triangles.size() / 3 - valid.size() / 3) +
                     " triangles refer to missing vertices or are incomplete; they are left out");
    // Covers a mesh that was empty to begin with as well as one whose triangles were all left out.
    if (valid.empty()) {
        problem = "the mesh has no triangles";
        return nullptr;
    }
    meshData = std::make_unique<btTriangleMesh>();
    for (size_t i = 0; i < valid.size(); i += 3)
        meshData->addTriangle(ToBt(vertices[static_cast<size_t>(valid[i])] * scale),
                              ToBt(vertices[static_cast<size_t>(valid[i + 1])] * scale),
                              ToBt(vertices[static_cast<size_t>(valid[i + 2])] * scale));
    // The shape refers to the triangle data without copying it, so meshData must live as long as
    // the shape does.
    return std::make_unique<btBvhTriangleMeshShape>(meshData.get(), true);
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& out, std::vector<int>& indices) const {
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const int base = static_cast<int>(out.size());
    // All vertices are added, even unused ones, so index i lands at base + i; with 100 already
    // present, index 2 becomes 102.
    for (glm::vec3 v : vertices) out.push_back(glm::vec3(toWorld * glm::vec4(v, 1)));
    for (int i : ValidTriangles()) indices.push_back(base + i);
}

void MeshCollider::Reflect(Reflector<MeshCollider>& r) {
    r.Field("vertices", &MeshCollider::vertices);
    r.Field("triangles", &MeshCollider::triangles);
    r.Field("fromRenderer", &MeshCollider::fromRenderer);
    r.Field("lowest", &MeshCollider::lowest);
}
