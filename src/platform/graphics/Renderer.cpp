/*
 * Describes the renderer's fields, keeps it in the current world's RenderLists while enabled, and
 * on creation can supply its object's MeshCollider with triangles built from the same mesh
 * settings.
 */
#include "platform/graphics/Renderer.h"

#include <algorithm>

#include "platform/graphics/ColorCodec.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/RenderLists.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Reflector.h"

void Renderer::Reflect(Reflector<Renderer>& r) {
    r.Field("material", &Renderer::material)
        .Field("mesh", &Renderer::mesh)
        .Field("size", &Renderer::size)
        .Field("seed", &Renderer::seed)
        .Field("color", &Renderer::color)
        .Field("castShadows", &Renderer::castShadows)
        .Field("model", &Renderer::model)
        .Field("paths", &Renderer::paths);
}

glm::vec3 Renderer::MainColor() const {
    // Red alone decides whether a colour was given; alpha is dropped.
    if (color.r >= 0.0f) return {color.r, color.g, color.b};
    if (material)
        return {material.asset->color.r, material.asset->color.g, material.asset->color.b};
    return {-1.0f, -1.0f, -1.0f};
}

void Renderer::OnCreate() {
    // A mesh collider that asks for it stands on exactly what is drawn.
    MeshCollider* collider = GetComponent<MeshCollider>();
    if (!collider || !collider->FromRenderer()) return;
    // A negative seed wraps to a large unsigned one, -1 to 4294967295. Kinds that Build leaves
    // empty yield no triangles.
    const MeshData drawn = PropMeshes::Build(mesh, size, static_cast<uint32_t>(seed), MainColor());
    std::vector<int> triangles;
    triangles.reserve(drawn.indices.size());
    // Testing i + 2 handles an empty list and ignores an incomplete last triangle.
    for (size_t i = 0; i + 2 < drawn.indices.size(); i += 3) {
        const uint32_t a = drawn.indices[i], b = drawn.indices[i + 1], c = drawn.indices[i + 2];
        const float top =
            std::max({drawn.positions[a].y, drawn.positions[b].y, drawn.positions[c].y});
        // Only triangles wholly below the limit are dropped; one that crosses it stays.
        if (top < collider->Lowest()) continue;
        triangles.insert(triangles.end(),
                         {static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)});
    }
    // All positions are passed, even unused ones, so the kept indices still match.
    collider->SetMesh(drawn.positions, std::move(triangles));
}

void Renderer::OnEnable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Renderers().Add(*this);
}

void Renderer::OnDisable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Renderers().Remove(*this);
}
