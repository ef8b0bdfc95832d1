#include "weapons/ProjectileAddon.h"

#include "enemies/BasicEnemy.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void ProjectileAddon::Reflect(Reflector<ProjectileAddon>& r) {
    r.Field("damage", &ProjectileAddon::damage);
}

void ProjectileAddon::OnStart() {
    rb = GetComponent<RigidBody>();
}

void ProjectileAddon::OnCollision(const Collision& collision) {
    if (targetHit) return;
    targetHit = true;
    SceneObject& hit = collision.GetObject();
    if (BasicEnemy* enemy = hit.GetComponent<BasicEnemy>()) {
        enemy->health -= damage;
        if (enemy->health <= 0) enemy->DestroyEnemy();
        Destroy(GetObject());
    }
    // Stuck where it hit, even when it is on its way out at the end of the frame.
    if (rb) rb->SetKinematic(true);
    GetTransform().SetParent(&hit.GetTransform());
}
