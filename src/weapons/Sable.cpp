/*
 * Swings a blade that hurts only while a hit window is open. Attack starts ClickCheck as a routine
 * and keeps its id in clickChecker; OnVolumeEnter deals damage only while that id is set, and
 * clears it on a hit. Whether the collider is enabled is a separate matter, switched in
 * ClickCheck.
 */
#include "weapons/Sable.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/Shailushay.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

namespace {

// Null means an empty list; a list of three gives index 0, 1 or 2. The entry picked may itself be
// empty, so callers test both the pointer and the template behind it.
const TemplateRef* Pick(const std::vector<TemplateRef>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void Sable::Reflect(Reflector<Sable>& r) {
    r.Field("damage", &Sable::damage)
        .Field("damageSounds", &Sable::damageSounds)
        .Field("weaponAnimator", &Sable::weaponAnimator)
        .Field("swingSounds", &Sable::swingSounds)
        .Field("damageEffect", &Sable::damageEffect)
        .Field("sparksDirection", &Sable::sparksDirection)
        .Field("boxCollider", &Sable::boxCollider)
        .Method("Attack", &Sable::Attack);
}

void Sable::Attack() {
    const int swing = Random::Range(1, 5);
    if (weaponAnimator) weaponAnimator->Play(std::to_string(swing));
    if (const TemplateRef* sound = Pick(swingSounds); sound && *sound)
        Clone(*sound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    // A window already open keeps running; whichever ends first closes the blade for both.
    clickChecker = StartRoutine(ClickCheck());
}

Routine Sable::ClickCheck() {
    if (boxCollider) boxCollider->SetEnabled(true);
    co_await Wait(kHitWindow);
    if (boxCollider) boxCollider->SetEnabled(false);
    clickChecker.reset();
}

void Sable::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Enemy")) return;
    SceneObject& root = other.GetObject().Root();
    // Once a hit has cleared the id, further enemies touched are spared until the next Attack.
    if (!clickChecker) return;
    if (Enemy* enemy = root.GetComponent<Enemy>()) {
        Log::Info("NYAH");
        enemy->TakeDamage(damage);
    } else if (Shailushay* boss = root.GetComponent<Shailushay>()) {
        boss->TakeDamage(damage);
    } else {
        // The window stays open here, so a tagged object that cannot be hurt does not use up the
        // swing.
        return;
    }
    InstantiateSounds(other);
    // One swing, one target: the window closes, though the blade stays on until a window ends.
    StopRoutine(*clickChecker);
    // A stopped ClickCheck never reaches its own reset, so the id is cleared here, after
    // StopRoutine has used it.
    clickChecker.reset();
}

void Sable::InstantiateSounds(Collider& other) {
    const glm::vec3 at = GetTransform().Position();
    if (const TemplateRef* sound = Pick(damageSounds); sound && *sound)
        Clone(*sound, at, glm::quat(1, 0, 0, 0));
    if (damageEffect) Clone(damageEffect, other.ClosestPointOnBounds(at), glm::quat(1, 0, 0, 0));
}
