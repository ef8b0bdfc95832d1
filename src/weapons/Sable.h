#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class Animator;
class BoxCollider;

// The sabre in hand. Each swing plays one of four animations with a swing sound and opens a
// 0.2 s window in which the blade's trigger hurts the first enemy it touches.
class Sable : public Component {
public:
    static constexpr float kHitWindow = 0.2f;

    int damage = 0;
    std::vector<TemplateRef> damageSounds;
    Ref<Animator> weaponAnimator;
    std::vector<TemplateRef> swingSounds;
    TemplateRef damageEffect;
    glm::vec3 sparksDirection{0};
    // The open hit window, if any.
    std::optional<RoutineId> clickChecker;
    Ref<BoxCollider> boxCollider;

    static void Reflect(Reflector<Sable>& r);
    void Attack();
    Routine ClickCheck();
    void OnVolumeEnter(Collider& other) override;
    void InstantiateSounds(Collider& other);
};
