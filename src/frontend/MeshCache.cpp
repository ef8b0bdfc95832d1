#include "frontend/MeshCache.h"

#include "frontend/GltfModel.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshData.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/Renderer.h"

const GpuMesh* MeshCache::For(const Renderer& r) {
    if (r.mesh == MeshKind::Collider || r.mesh == MeshKind::Terrain) return nullptr;
    // The ground's shading reads a corner's red as how trodden it is (not at all, on a prop)
    // and its green as how much higher than on the terrain the sand reaches: a shore is sand
    // up to its dunes' tops.
    const bool ground = r.material && r.material.asset->shader == "Ground";
    const glm::vec3 color = ground ? glm::vec3(0.0f, 1.2f, 0.0f) : r.MainColor();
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

const GpuMesh* MeshCache::For(const Mesh& mesh, glm::vec3 color) {
    mesh.CatchUp();
    Uploaded& slot = gameMeshes[mesh.GetHandle()];
    if (!slot.gpu || slot.version != mesh.Version() || slot.color != color) {
        if (!slot.gpu) slot.gpu = std::make_unique<GpuMesh>();
        // A mesh that has changed once is likely to change again (waves move every frame).
        slot.gpu->Upload(MeshData::FromMesh(mesh, color), mesh.Version() > 0);
        slot.version = mesh.Version();
        slot.color = color;
    }
    return slot.gpu->Empty() ? nullptr : slot.gpu.get();
}

const GpuMesh* MeshCache::LastUpload(const Mesh& mesh) const {
    const auto it = gameMeshes.find(mesh.GetHandle());
    return it == gameMeshes.end() || !it->second.gpu || it->second.gpu->Empty()
               ? nullptr
               : it->second.gpu.get();
}

void MeshCache::ForgetDeadMeshes() {
    std::erase_if(gameMeshes, [](const auto& entry) { return !ObjectTable::Get(entry.first); });
}
