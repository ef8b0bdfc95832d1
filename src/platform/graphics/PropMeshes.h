#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/graphics/MeshData.h"
#include "platform/graphics/MeshKind.h"

// The meshes of primitives, props and figures, made from a few numbers: the same kind, size,
// seed and colour always give the same mesh. `color` with a negative red keeps the kind's own
// colours. Collider, Terrain and Model are made elsewhere and give an empty mesh here.
class PropMeshes {
public:
    static MeshData Build(MeshKind kind, glm::vec3 size, uint32_t seed, glm::vec3 color);
    // The colour a kind takes when the renderer names none.
    static glm::vec3 DefaultColor(MeshKind kind);

private:
    static MeshData Primitive(MeshKind kind, glm::vec3 size, glm::vec3 color);
    static MeshData Plant(MeshKind kind, uint32_t seed, glm::vec3 color);
    static MeshData Structure(MeshKind kind, glm::vec3 size, uint32_t seed, glm::vec3 color);
    static MeshData Figure(MeshKind kind, uint32_t seed, glm::vec3 color);
    static MeshData SmallProp(MeshKind kind, glm::vec3 size, uint32_t seed, glm::vec3 color);
    static MeshData Boat(glm::vec3 size, glm::vec3 color);
    static MeshData Outboard(glm::vec3 size, glm::vec3 color);
    static MeshData Shore(glm::vec3 size, uint32_t seed, glm::vec3 color);
};
