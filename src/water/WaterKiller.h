#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class PlayerHealth;

// Dangerous water: a player whose body has touched the volume is hurt when the countdown runs
// out, and again every startKillTime seconds while they stay in it.
class WaterKiller : public Component {
public:
    float damage = 0;
    bool shouldKill = false;
    Ref<PlayerHealth> player;
    float startKillTime = 0.25f;
    float killTime = 0;

    static void Reflect(Reflector<WaterKiller>& r);
    void Tick();
    void OnVolumeStay(Collider& other) override;

protected:
    void OnStart() override;
};
