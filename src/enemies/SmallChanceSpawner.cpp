/*
 * Rolls once at start and may clone its template at its own position.
 */
#include "enemies/SmallChanceSpawner.h"

#include "platform/core/Random.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

void SmallChanceSpawner::Reflect(Reflector<SmallChanceSpawner>& r) {
    r.Field("spawnable", &SmallChanceSpawner::spawnable);
}

void SmallChanceSpawner::OnStart() {
    // The draw is 0 to 4, and 0 spawns.
    if (Random::Range(0, 5) != 0 || !spawnable) return;
    Clone(spawnable, GetTransform().Position(), glm::quat(1, 0, 0, 0));
}
