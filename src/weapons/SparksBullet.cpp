/*
 * Ends a spark on contact and passes its damage to whichever kind of enemy it met. OnVolumeEnter
 * chooses the target from the components on the root of the object hit, and OnDestroy leaves the
 * fireball, so each path that destroys the spark gets the same burst.
 */
#include "weapons/SparksBullet.h"

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/MushroomHunter.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void SparksBullet::Reflect(Reflector<SparksBullet>& r) {
    r.Field("bulletDamage", &SparksBullet::bulletDamage).Field("fireBall", &SparksBullet::fireBall);
}

void SparksBullet::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Enemy")) {
        Destroy(GetObject());
        return;
    }
    SceneObject& root = other.GetObject().Root();
    if (Enemy* enemy = root.GetComponent<Enemy>()) {
        enemy->TakeDamage(bulletDamage);
    } else if (MushroomHunter* hunter = root.GetComponent<MushroomHunter>()) {
        // The hunter's health is lowered directly, so its death has to be checked here; with 10
        // health left, a spark of 10 brings it to 0 and destroys it.
        hunter->health -= static_cast<float>(bulletDamage);
        if (hunter->health <= 0) hunter->DestroyEnemy();
    } else if (Boss* boss = root.GetComponent<Boss>()) {
        boss->TakeDamage(bulletDamage);
    } else {
        return;  // tagged, but nothing there takes sparks: fly on
    }
    Destroy(GetObject());
}

void SparksBullet::OnDestroy() {
    if (fireBall) Clone(fireBall, GetTransform().Position(), glm::quat(1, 0, 0, 0));
}
