#include "frontend/MeshCache.h"

#include "frontend/GltfModel.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/Renderer.h"

const GpuMesh* MeshCache::For(const Renderer& r) {
    if (r.mesh == MeshKind::Collider || r.mesh == MeshKind::Terrain) return nullptr;
    const glm::vec3 color = r.MainColor();
    const Key key{static_cast<int>(r.mesh),
                  r.size.x,
                  r.size.y,
                  r.size.z,
                  r.seed,
                  color.r,
                  color.g,
                  color.b,
                  r.mesh == MeshKind::Model ? r.model : std::string()};
    auto& slot = meshes[key];
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        if (r.mesh == MeshKind::Model)
            slot->Upload(GltfModel::Load(r.model, r.size, color));
        else
            slot->Upload(PropMeshes::Build(r.mesh, r.size, static_cast<uint32_t>(r.seed), color));
    }
    return slot->Empty() ? nullptr : slot.get();
}
