/*
 * Holds the settings and bounds shared by collider shapes and ties a collider's enabled state to
 * the physics world. Enabling registers it and disabling removes it. Setters here store the value
 * first and then go through ShapeChanged, which asks the world for a rebuild only while the
 * collider is registered.
 */
#include "platform/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ObjectPath.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

// Defined here, where btCollisionShape is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
ColliderSim::ColliderSim() = default;
ColliderSim::~ColliderSim() = default;

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    // Written as a negated test so that NaN fails too; infinity passes the comparison and needs
    // its own check.
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Warning(Describe(*this) + ": friction " + std::to_string(value) +
                     " must be a number ≥ 0; using 0");
        value = 0;
    }
    friction = value;
    ShapeChanged();
}

void Collider::SetBounciness(float value) {
    if (!(value >= 0 && value <= 1)) {
        Log::Warning(Describe(*this) + ": bounciness " + std::to_string(value) +
                     " must lie in 0 … 1; using 0");
        value = 0;
    }
    bounciness = value;
    ShapeChanged();
}

int Collider::Layer() const {
    return GetObject().Layer();
}

Bounds Collider::GetBounds() const {
    if (!sim.proxy || !sim.shape) {
        const glm::vec3 p = GetTransform().Position();
        return {p, p};
    }
    btVector3 lo, hi;
    sim.shape->getAabb(ShapeWorldTransform(*this), lo, hi);
    return {ToGlm(lo), ToGlm(hi)};
}

glm::vec3 Collider::ClosestPointOnBounds(glm::vec3 point) const {
    return GetBounds().ClosestPoint(point);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    // Find may give null, and then there is nothing to leave.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (!sim.registered) return;
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RebuildCollider(*this);
}

float Collider::PositiveSize(float value, const char* field) const {
    if (value > 0) return value;
    // A value of -2 becomes 2, and 0 becomes 0.001, so the shape keeps some extent.
    const float used = std::max(std::abs(value), 0.001f);
    Log::Warning(Describe(*this) + ": " + field + " " + std::to_string(value) +
                 " is not positive; using " + std::to_string(used));
    return used;
}

void Collider::Reflect(Reflector<Collider>& r) {
    r.Field("isTrigger", &Collider::isTrigger);
    r.Field("navMeshArea", &Collider::navMeshArea);
    r.Field("friction", &Collider::friction);
    r.Field("bounciness", &Collider::bounciness);
}
