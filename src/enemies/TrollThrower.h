#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// The troll: throws a fireball at the player every `startBulletTime` seconds, however far away
// the player is.
class TrollThrower : public Component {
public:
    TemplateRef bullet;
    Ref<Transform> bulletPos;
    std::vector<TemplateRef> sounds;
    Ref<Transform> player;
    int startBulletTime = 0;
    float bulletTime = 0;

    static void Reflect(Reflector<TrollThrower>& r);
    void Tick();
    void SpawnSparks();

protected:
    void OnStart() override;
};
