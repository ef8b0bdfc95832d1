#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// Moves its object straight ahead at a constant speed.
class MoveForward : public Component {
public:
    float speed = 0;

    static void Reflect(Reflector<MoveForward>& r);
    void Tick();
};
