/*
 * Gathers collider triangles into one coloured vertex and index list. Collect takes each enabled,
 * simulated collider's triangles, picks one colour for the whole collider and passes both to
 * Append, which merges them into the shared arrays.
 */
#include "frontend/SceneGeometry.h"

#include "platform/assets/ProjectSettings.h"
#include "platform/scene/World.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

void SceneGeometry::Append(const std::vector<glm::vec3>& positions,
                           const std::vector<int>& triangles, glm::vec3 color) {
    // Incoming indices count from zero within their own batch, so they shift by the vertices
    // already held: with 8 held, triangle 0, 1, 2 becomes 8, 9, 10.
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const glm::vec3& p : positions) vertices.push_back({p, color});
    const auto count = static_cast<int>(positions.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // One bad index drops the whole triangle, while its vertices stay so that later indices
        // still line up.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(),
                       {base + static_cast<uint32_t>(a), base + static_cast<uint32_t>(b),
                        base + static_cast<uint32_t>(c)});
    }
}

namespace {

bool OnWaterLayer(const Collider& c) {
    // Looked up on the first call and kept; without such a layer, no collider counts as water.
    static const std::optional<int> water = ProjectSettings::Get().LayerIndex("Water");
    return water && c.GetObject().Layer() == *water;
}

// The first match wins, so a trigger on the water layer is yellow, not blue.
glm::vec3 KindColor(const Collider& c) {
    if (c.IsTrigger()) return {0.95f, 0.85f, 0.20f};
    if (OnWaterLayer(c)) return {0.16f, 0.42f, 0.62f};
    if (dynamic_cast<const TerrainCollider*>(&c)) return {0.30f, 0.75f, 0.30f};
    if (dynamic_cast<const CapsuleCollider*>(&c)) return {0.30f, 0.55f, 0.95f};
    if (dynamic_cast<const SphereCollider*>(&c)) return {0.95f, 0.50f, 0.25f};
    if (dynamic_cast<const MeshCollider*>(&c)) return {0.75f, 0.75f, 0.72f};
    return {0.90f, 0.35f, 0.85f};
}

}  // namespace

SceneGeometry SceneGeometry::Collect(World& world, bool withVolumes) {
    SceneGeometry geometry;
    std::vector<glm::vec3> positions;
    std::vector<int> triangles;
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!c->IsEnabled() || !c->IsSimulated() || (c->IsTrigger() && !withVolumes)) continue;
        // Emptied for each collider, or earlier triangles would be added again in this one's
        // colour.
        positions.clear();
        triangles.clear();
        c->AppendTriangles(positions, triangles);
        geometry.Append(positions, triangles, KindColor(*c));
    }
    return geometry;
}
