#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// A spark in flight: hurts the enemy, hunter or boss whose trigger it enters, and bursts into a
// fireball wherever it ends.
class SparksBullet : public Component {
public:
    int bulletDamage = 0;
    TemplateRef fireBall;

    static void Reflect(Reflector<SparksBullet>& r);
    void OnVolumeEnter(Collider& other) override;

protected:
    void OnDestroy() override;
};
