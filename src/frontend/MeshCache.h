#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "frontend/MeshSource.h"
#include "platform/core/Object.h"

class Mesh;
class Renderer;

// The meshes of renderers' primitives, props, figures and models, made once for each distinct
// kind, size, seed and colour (a wood of a hundred trees of ten seeds makes ten); and the game's
// own meshes (MeshFilter), copied again whenever their version moves on. Lives on the game's
// thread: it reads the scene; what it makes is handed to the render thread unchanged.
class MeshCache {
public:
    // Null for meshes made elsewhere (colliders, terrain) or a model that does not load. Each
    // renderer keeps the mesh it was last given, looked up again only when what it asks for
    // changes.
    std::shared_ptr<const MeshSource> For(const Renderer& renderer);
    // Null for an empty mesh.
    std::shared_ptr<const MeshSource> For(const Mesh& mesh, glm::vec3 color);
    // What the game's mesh was when it was last copied (null before the first), without
    // bringing it up to date: enough to tell whether it can be seen at all.
    const MeshSource* LastCopy(const Mesh& mesh) const;
    // Lets go of the copies of game meshes that no longer exist.
    void ForgetDeadMeshes();

private:
    struct Copied {
        std::uint64_t version = 0;
        glm::vec3 color{0.0f};
        std::uint64_t slot = MeshSource::NewSlot();
        std::shared_ptr<const MeshSource> source;
    };
    struct HandleLess {
        bool operator()(Handle a, Handle b) const {
            return a.slot != b.slot ? a.slot < b.slot : a.generation < b.generation;
        }
    };
    std::map<Handle, Copied, HandleLess> gameMeshes;

    using Key = std::tuple<int, float, float, float, int, float, float, float, std::string>;
    std::map<Key, std::shared_ptr<const MeshSource>> meshes;
    // What each renderer was last given, by its handle's slot (a slot's next object has another
    // generation).
    struct Given {
        std::uint32_t generation = 0;
        glm::vec3 size{0.0f};
        glm::vec3 color{0.0f};
        int kind = -1;
        int seed = 0;
        const std::string* model = nullptr;  // the key's own, for a model
        std::shared_ptr<const MeshSource> source;
    };
    std::vector<Given> given;
};
