/*
 * Fires sparks and moves the latest one. Attack only sets the animation trigger; SpawnSparks,
 * reachable by name through Reflect, creates the spark and records its direction, and Tick then
 * moves it by that direction each time it runs.
 */
#include "weapons/WeaponController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

void WeaponController::Reflect(Reflector<WeaponController>& r) {
    r.Field("sparksEffect", &WeaponController::sparksEffect)
        .Field("sparksPos", &WeaponController::sparksPos)
        .Field("sparksSpeed", &WeaponController::sparksSpeed)
        .Field("sounds", &WeaponController::sounds)
        .Method("Attack", &WeaponController::Attack)
        .Method("SpawnSparks", &WeaponController::SpawnSparks);
}

void WeaponController::OnStart() {
    weaponAnimator = GetComponent<Animator>();
}

void WeaponController::Attack() {
    if (weaponAnimator) weaponAnimator->SetTrigger("isAttacking");
}

void WeaponController::SpawnSparks() {
    if (!sparksPos || !sparksEffect) return;
    const glm::vec3 muzzle = sparksPos->Position();
    // Overwriting newSparks means an earlier spark is no longer moved from here.
    newSparks = Clone(sparksEffect, muzzle, glm::quat(1, 0, 0, 0));
    // Taken once at firing, so turning the muzzle afterwards does not bend the flight.
    sparksDirection = sparksPos->Forward();
    // The spark already exists by now, so a weapon without sounds still fires.
    if (sounds.empty()) return;
    const TemplateRef& sound =
        sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))];
    if (sound) Clone(sound, muzzle, glm::quat(1, 0, 0, 0));
}

// The step is scaled by frame time: speed 20 over a 0.02 s frame moves the spark 0.4 times its
// direction.
void WeaponController::Tick() {
    // The spark is cloned unrotated, so its own frame is the world's.
    if (newSparks)
        newSparks->GetTransform().Translate(
            sparksDirection * static_cast<float>(sparksSpeed) * Time::DeltaTime(), Space::Self);
}
