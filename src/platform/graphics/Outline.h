#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

template <class T>
class Reflector;

// A highlight drawn around its object's renderers while the component is enabled, to show
// that the object can be used.
class Outline : public Component {
public:
    Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float outlineWidth = 2.0f;  // in screen pixels

    static void Reflect(Reflector<Outline>& r);
};
