#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// Removes its object `lifetime` seconds after it first becomes active.
class Destroyer : public Component {
public:
    float lifetime = 0;

    static void Reflect(Reflector<Destroyer>& r);

protected:
    void OnStart() override;
};
