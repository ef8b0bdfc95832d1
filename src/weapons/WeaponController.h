#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class Animator;

// The sparks weapon: its button starts the attack animation, whose event fires a spark from the
// muzzle; the weapon flies the latest spark straight ahead, and only that one.
class WeaponController : public Component {
public:
    TemplateRef sparksEffect;
    Ref<SceneObject> newSparks;
    Ref<Transform> sparksPos;
    int sparksSpeed = 0;
    std::vector<TemplateRef> sounds;
    Ref<Animator> weaponAnimator;
    glm::vec3 sparksDirection{0};

    static void Reflect(Reflector<WeaponController>& r);
    void Tick();
    void Attack();
    void SpawnSparks();

protected:
    void OnStart() override;
};
