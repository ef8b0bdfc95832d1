#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// A hazard that hurts the player on contact: a volume the player walks into, or a particle system
// whose particles hit the player. Water volumes spare a player riding the boat.
class DamageDealer : public Component {
public:
    float damage = 0;
    bool isWater = false;

    static void Reflect(Reflector<DamageDealer>& r);
    void OnVolumeEnter(Collider& other) override;
    void OnParticleHit(SceneObject& other) override;
};
