#include "frontend/SceneGeometry.h"

#include "platform/assets/ProjectSettings.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/World.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

void SceneGeometry::Append(const std::vector<glm::vec3>& positions,
                           const std::vector<int>& triangles, glm::vec3 color) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (const glm::vec3& p : positions) vertices.push_back({p, color});
    const auto count = static_cast<int>(positions.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices.insert(indices.end(),
                       {base + static_cast<uint32_t>(a), base + static_cast<uint32_t>(b),
                        base + static_cast<uint32_t>(c)});
    }
}

namespace {

bool OnWaterLayer(const Collider& c) {
    static const std::optional<int> water = ProjectSettings::Get().LayerIndex("Water");
    return water && c.GetObject().Layer() == *water;
}

glm::vec3 KindColor(const Collider& c) {
    if (const Renderer* r = c.GetComponent<Renderer>(); r && r->IsEnabled() && r->material)
        return {r->material.asset->color.r, r->material.asset->color.g, r->material.asset->color.b};
    if (OnWaterLayer(c)) return {0.16f, 0.42f, 0.62f};
    if (dynamic_cast<const CapsuleCollider*>(&c)) return {0.30f, 0.48f, 0.78f};
    if (dynamic_cast<const SphereCollider*>(&c)) return {0.82f, 0.52f, 0.30f};
    if (dynamic_cast<const MeshCollider*>(&c)) return {0.58f, 0.58f, 0.56f};
    return {0.64f, 0.56f, 0.44f};
}

}  // namespace

SceneGeometry SceneGeometry::Collect(World& world) {
    SceneGeometry geometry;
    std::vector<glm::vec3> positions;
    std::vector<int> triangles;
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        if (!c->IsEnabled() || c->IsTrigger() || !c->IsSimulated()) continue;
        positions.clear();
        triangles.clear();
        c->AppendTriangles(positions, triangles);
        if (dynamic_cast<const TerrainCollider*>(c) && !positions.empty()) {
            // Colour each corner by its height above the terrain's lowest point.
            const auto base = static_cast<uint32_t>(geometry.vertices.size());
            geometry.Append(positions, triangles, {});
            float low = positions.front().y, high = low;
            for (const glm::vec3& p : positions) {
                low = glm::min(low, p.y);
                high = glm::max(high, p.y);
            }
            for (size_t i = base; i < geometry.vertices.size(); ++i) {
                const float h = geometry.vertices[i].position.y - low;
                const glm::vec3 sand{0.86f, 0.79f, 0.58f}, grass{0.34f, 0.56f, 0.25f},
                    rock{0.52f, 0.50f, 0.47f};
                const float t = glm::clamp((h - 1.0f) / 2.0f, 0.0f, 1.0f);
                const float r = high - low > 0.0f
                                    ? glm::clamp((h / (high - low) - 0.75f) * 4.0f, 0.0f, 1.0f)
                                    : 0.0f;
                geometry.vertices[i].color = glm::mix(glm::mix(sand, grass, t), rock, r);
            }
        } else {
            geometry.Append(positions, triangles, KindColor(*c));
        }
    }
    return geometry;
}
