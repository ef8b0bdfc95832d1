#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// A point that spawns its object in about one scene start out of five.
class SmallChanceSpawner : public Component {
public:
    TemplateRef spawnable;

    static void Reflect(Reflector<SmallChanceSpawner>& r);

protected:
    void OnStart() override;
};
