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
    const Handle handle = r.GetHandle();
    if (handle.slot >= given.size()) given.resize(handle.slot + 1);
    Given& mine = given[handle.slot];
    const int kind = static_cast<int>(r.mesh);
    if (mine.source && mine.generation == handle.generation && mine.kind == kind &&
        mine.seed == r.seed && mine.size == r.size && mine.color == color &&
        (r.mesh != MeshKind::Model || (mine.model && *mine.model == r.model)))
        return mine.source->Empty() ? nullptr : mine.source;
    const Key key{kind,     r.size.x, r.size.y,
                  r.size.z, r.seed,   color.r,
                  color.g,  color.b,  r.mesh == MeshKind::Model ? r.model : std::string()};
    const auto at = meshes.try_emplace(key).first;
    std::shared_ptr<const MeshSource>& slot = at->second;
    if (!slot) {
        slot = MeshSource::Make(
            r.mesh == MeshKind::Model
                ? GltfModel::Load(r.model, r.size, color)
                : PropMeshes::Build(r.mesh, r.size, static_cast<uint32_t>(r.seed), color),
            MeshSource::NewSlot());
    }
    mine = Given{handle.generation, r.size, color, kind, r.seed, &std::get<8>(at->first), slot};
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
