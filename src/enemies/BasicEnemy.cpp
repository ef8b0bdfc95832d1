/*
 * Subtracts hits from an integer health and destroys the object within the same call once it
 * reaches zero or less; both methods are also reflected by name.
 */
#include "enemies/BasicEnemy.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void BasicEnemy::Reflect(Reflector<BasicEnemy>& r) {
    r.Field("health", &BasicEnemy::health)
        .Method("TakeDamage", &BasicEnemy::TakeDamage)
        .Method("DestroyEnemy", &BasicEnemy::DestroyEnemy);
}

void BasicEnemy::TakeDamage(int damage) {
    health -= damage;
    if (health <= 0) DestroyEnemy();
}

void BasicEnemy::DestroyEnemy() {
    Destroy(GetObject());
}
