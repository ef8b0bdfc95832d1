/*
 * Hands the component's gravity to the physics world when it is enabled, and again when changed
 * while active, naming itself as owner.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/physics/PhysicsWorld.h"

void PhysicsSettings::SetGravity(glm::vec3 g) {
    gravity = g;
    if (IsActiveAndEnabled()) PhysicsWorld::Get().SetGravity(gravity, this);
}

void PhysicsSettings::OnEnable() {
    PhysicsWorld::Get().SetGravity(gravity, this);
}

void PhysicsSettings::Reflect(Reflector<PhysicsSettings>& r) {
    r.Field("gravity", &PhysicsSettings::gravity);
}
