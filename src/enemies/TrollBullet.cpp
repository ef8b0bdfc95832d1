/*
 * Moves a fireball along a local direction and sorts what it touches: the player's health first,
 * then a moving sabre, then the troll. A player or troll hit destroys it, and OnDestroy clones
 * fireBall at the spot where it ended.
 */
#include "enemies/TrollBullet.h"

#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "player/PlayerHealth.h"

void TrollBullet::Reflect(Reflector<TrollBullet>& r) {
    r.Field("damage", &TrollBullet::damage)
        .Field("damageForEnemy", &TrollBullet::damageForEnemy)
        .Field("speed", &TrollBullet::speed)
        .Field("fireBall", &TrollBullet::fireBall);
}

void TrollBullet::OnStart() {
    direction = {0, 0, 1};
    // The sabre's animator sits on the parent of the blade, which carries the tag.
    if (SceneObject* blade = World::Current().FindWithTag("Sable"))
        if (SceneObject* holder = blade->Parent()) sable = holder->GetComponent<Animator>();
}

void TrollBullet::Tick() {
    // Self space turns the direction by the object's rotation, so reversing it in OnVolumeEnter
    // sends the bullet back along its line without turning the object.
    GetTransform().Translate(direction * speed * Time::DeltaTime(), Space::Self);
}

void TrollBullet::OnVolumeEnter(Collider& other) {
    SceneObject& root = other.GetObject().Root();
    if (PlayerHealth* health = root.GetComponent<PlayerHealth>()) {
        health->TakeDamage(static_cast<float>(damage));
        Destroy(GetObject());
        return;
    }
    if (other.GetObject().CompareTag("Sable") && sable && sable->GetCurrentStateName() != "idle") {
        direction = -direction;
        return;
    }
    // Anything else is flown through; the troll is known by its root object's exact name.
    if (root.Name() != "EnemyTroll") return;
    if (Enemy* troll = root.GetComponent<Enemy>()) troll->TakeDamage(damageForEnemy);
    Destroy(GetObject());
}

void TrollBullet::OnDestroy() {
    if (fireBall) Clone(fireBall, GetTransform().Position(), glm::quat(1, 0, 0, 0));
}
