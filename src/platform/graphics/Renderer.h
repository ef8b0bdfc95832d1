#pragma once

#include <string>

#include "platform/graphics/Material.h"
#include "platform/graphics/MeshKind.h"
#include "platform/physics/HeightMap.h"
#include "platform/scene/Component.h"

template <class T>
class Reflector;

// What its object looks like, apart from what it collides with: a mesh (a primitive, a prop,
// a figure, the terrain of its object's TerrainCollider, a glTF model, or the shapes of its
// object's colliders) in a colour or a material. Disabled, it draws nothing.
class Renderer : public Component {
public:
    MaterialRef material;
    MeshKind mesh = MeshKind::Collider;
    // Primitives: their measures in metres. Props and figures: a scale, 1 their natural size.
    glm::vec3 size{1.0f};
    int seed = 0;
    // The main colour (a mushroom's cap, a coat, a tree's leaves); when none is given (a
    // negative red), the material's colour, else the mesh's own.
    Color color{-1.0f, -1.0f, -1.0f, 1.0f};
    bool castShadows = true;
    std::string model;   // a .gltf or .glb under assets/ when `mesh` is Model
    HeightMapRef paths;  // Terrain: where the ground is trodden (white), the heights' size

    static void Reflect(Reflector<Renderer>& r);

    void SetMaterial(MaterialRef m) { material = m; }
    // The colour the mesh is made in; a negative red keeps the mesh's own colours.
    glm::vec3 MainColor() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
