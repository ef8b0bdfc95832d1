#pragma once

#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"

template <class T>
class Reflector;

// Draws its object with a material; disabled, it draws nothing.
class Renderer : public Component {
public:
    MaterialRef material;

    static void Reflect(Reflector<Renderer>& r);

    void SetMaterial(MaterialRef m) { material = m; }
};
