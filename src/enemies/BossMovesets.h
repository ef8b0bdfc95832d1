#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// An empty component that boss scene objects may still carry; it does nothing.
class BossMovesets : public Component {
public:
    static void Reflect(Reflector<BossMovesets>& r);
};
