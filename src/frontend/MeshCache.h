#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "frontend/GpuMesh.h"

#include <glm/vec3.hpp>

#include "platform/core/Object.h"

class Mesh;
class Renderer;

// The GPU meshes of renderers' primitives, props, figures and models, made once for each
// distinct kind, size, seed and colour (a wood of a hundred trees of ten seeds uploads ten);
// and the game's own meshes (MeshFilter), uploaded again whenever their version moves on.
class MeshCache {
public:
    // Null for meshes made elsewhere (colliders, terrain) or a model that does not load.
    const GpuMesh* For(const Renderer& renderer);
    // Null for an empty mesh.
    const GpuMesh* For(const Mesh& mesh, glm::vec3 color);
    // What the game's mesh was when it was last uploaded (null before the first), without
    // bringing it up to date: enough to tell whether it can be seen at all.
    const GpuMesh* LastUpload(const Mesh& mesh) const;
    // Lets go of the uploads of game meshes that no longer exist.
    void ForgetDeadMeshes();

private:
    struct Uploaded {
        std::uint64_t version = 0;
        glm::vec3 color{0.0f};
        std::unique_ptr<GpuMesh> gpu;
    };
    struct HandleLess {
        bool operator()(Handle a, Handle b) const {
            return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
        }
    };
    std::map<Handle, Uploaded, HandleLess> gameMeshes;

    using Key = std::tuple<int, float, float, float, int, float, float, float, std::string>;
    std::map<Key, std::unique_ptr<GpuMesh>> meshes;
};
