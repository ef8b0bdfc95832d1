#pragma once

#include "platform/core/Ref.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Component.h"

template <class T>
class Reflector;

// Holds the mesh its object shows (with the object's Renderer for the material). The mesh
// belongs to whoever made it; the filter only points at it.
class MeshFilter : public Component {
public:
    Ref<Mesh> mesh;

    static void Reflect(Reflector<MeshFilter>& r);
};
