#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// A target that only takes hits: removed, without an effect, once its health is gone.
class BasicEnemy : public Component {
public:
    int health = 0;

    static void Reflect(Reflector<BasicEnemy>& r);
    void TakeDamage(int damage);
    void DestroyEnemy();
};
