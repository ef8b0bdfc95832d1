#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class RigidBody;

// A thrown projectile: sticks into the first thing it hits, hurting it if it is a simple enemy,
// and ignores every later collision.
class ProjectileAddon : public Component {
public:
    int damage = 0;
    Ref<RigidBody> rb;
    bool targetHit = false;

    static void Reflect(Reflector<ProjectileAddon>& r);
    void OnCollision(const Collision& collision) override;

protected:
    void OnStart() override;
};
