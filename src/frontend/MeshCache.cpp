#include "frontend/MeshCache.h"

#include "frontend/GltfModel.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshData.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/Renderer.h"

std::shared_ptr<const MeshSource> MeshCache::For(const Renderer& r) {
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
        slot = MeshSource::Make(
            r.mesh == MeshKind::Model
                ? GltfModel::Load(r.model, r.size, color)
                : PropMeshes::Build(r.mesh, r.size, static_cast<uint32_t>(r.seed), color),
            MeshSource::NewSlot());
    }
    return slot->Empty() ? nullptr : slot;
}

std::shared_ptr<const MeshSource> MeshCache::For(const Mesh& mesh, glm::vec3 color) {
    mesh.CatchUp();
    Copied& copy = gameMeshes[mesh.GetHandle()];
    if (!copy.source || copy.version != mesh.Version() || copy.color != color) {
        // A mesh that has changed once is likely to change again (waves move every frame).
        copy.source =
            MeshSource::Make(MeshData::FromMesh(mesh, color), copy.slot, mesh.Version() > 0);
        copy.version = mesh.Version();
        copy.color = color;
    }
    return copy.source->Empty() ? nullptr : copy.source;
}

const MeshSource* MeshCache::LastCopy(const Mesh& mesh) const {
    const auto it = gameMeshes.find(mesh.GetHandle());
    return it == gameMeshes.end() || !it->second.source || it->second.source->Empty()
               ? nullptr
               : it->second.source.get();
}

void MeshCache::ForgetDeadMeshes() {
    std::erase_if(gameMeshes, [](const auto& entry) { return !ObjectTable::Get(entry.first); });
}
