#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class Animator;

// The troll's fireball: flies straight along its own forward axis, hurts the player, bounces back
// off a swinging sabre, and hurts the troll when it reaches it.
class TrollBullet : public Component {
public:
    int damage = 0;
    int damageForEnemy = 0;
    float speed = 0;
    TemplateRef fireBall;
    Ref<Animator> sable;
    glm::vec3 direction{0, 0, 1};

    static void Reflect(Reflector<TrollBullet>& r);
    void Tick();
    void OnVolumeEnter(Collider& other) override;

protected:
    void OnStart() override;
    void OnDestroy() override;
};
