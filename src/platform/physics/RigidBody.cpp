/*
 * Routes each request by whether the body has a proxy. Without one, velocities are kept in fields
 * as starting values; with one, they are read from and written to the Bullet body. Mass, kinematic
 * and sleep changes go through Changed(), which has the physics world rebuild the body, while
 * freezes are applied to it in place. Forces and kinematic moves are only recorded in sim, with a
 * flag that tells the next step to look. Vectors are checked for NaN and infinity before they are
 * stored or passed on.
 */
#include "platform/physics/RigidBody.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ObjectPath.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace {
// Null while there is no proxy, so callers test the result. The cast is unchecked: a rigid body's
// proxy must hold a btRigidBody.
btRigidBody* BulletBody(const BodySim& sim) {
    return sim.proxy ? static_cast<btRigidBody*>(sim.proxy->object.get()) : nullptr;
}
}  // namespace

bool RigidBody::CheckFinite(glm::vec3 v, const char* what) const {
    if (IsFinite(v)) return true;
    Log::Warning(Describe(*this) + ": " + what + " is not finite; ignored");
    return false;
}

// Without a proxy there is nothing to rebuild, and the changed field alone is enough.
void RigidBody::Changed() {
    if (sim.proxy) PhysicsWorld::Get().RebuildBody(*this);
}

void RigidBody::SetMass(float value) {
    // The negated comparison also catches NaN, for which value > 0 is false; infinity needs the
    // second test.
    if (!(value > 0) || !std::isfinite(value)) {
        Log::Warning(Describe(*this) + ": mass " + std::to_string(value) +
                     " must be positive; ignored");
        return;
    }
    mass = value;
    Changed();
}

void RigidBody::SetDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Warning(Describe(*this) + ": drag " + std::to_string(value) +
                     " must be a number ≥ 0; ignored");
        return;
    }
    // No rebuild is asked for: this layer applies the drag itself at each step.
    drag = value;
}

void RigidBody::SetAngularDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Warning(Describe(*this) + ": angular drag " + std::to_string(value) +
                     " must be a number ≥ 0; ignored");
        return;
    }
    angularDrag = value;
}

void RigidBody::SetKinematic(bool value) {
    // An unchanged value returns early, which spares a rebuild.
    if (isKinematic == value) return;
    isKinematic = value;
    Changed();
}

void RigidBody::SetCanSleep(bool value) {
    if (canSleep == value) return;
    canSleep = value;
    Changed();
}

void RigidBody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX = x;
    freezeRotationY = y;
    freezeRotationZ = z;
    if (btRigidBody* b = BulletBody(sim)) {
        // Bullet scales the effect of torques by this factor for each world axis: 0 freezes the
        // axis, 1 leaves it free.
        b->setAngularFactor(btVector3(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f));
        // The factor does not touch the spin the body already has, so a frozen axis would keep
        // turning without this.
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
}

void RigidBody::SetFreezePosition(bool x, bool y, bool z) {
    freezePositionX = x;
    freezePositionY = y;
    freezePositionZ = z;
    if (btRigidBody* b = BulletBody(sim)) {
        b->setLinearFactor(btVector3(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f));
        // Drops the motion along axes just frozen: (3, 4, 5) with y frozen becomes (3, 0, 5).
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
    }
}

glm::vec3 RigidBody::Velocity() const {
    const btRigidBody* b = BulletBody(sim);
    return b ? ToGlm(b->getLinearVelocity()) : velocity;
}

void RigidBody::SetVelocity(glm::vec3 v) {
    if (!CheckFinite(v, "velocity")) return;
    btRigidBody* b = BulletBody(sim);
    // Not simulated yet: keep the value as the starting velocity. Once a body exists this field is
    // no longer updated, and Velocity() reads Bullet instead.
    if (!b) {
        velocity = v;
        return;
    }
    if (isKinematic) return;
    // Setting a velocity bypasses Bullet's factor, so it is multiplied in here to keep frozen axes
    // still.
    b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
    // Setting a velocity does not wake a sleeping body; without this it would stay where it is.
    b->activate(true);
}

glm::vec3 RigidBody::AngularVelocity() const {
    const btRigidBody* b = BulletBody(sim);
    return b ? ToGlm(b->getAngularVelocity()) : angularVelocity;
}

void RigidBody::SetAngularVelocity(glm::vec3 w) {
    if (!CheckFinite(w, "angular velocity")) return;
    btRigidBody* b = BulletBody(sim);
    if (!b) {
        angularVelocity = w;
        return;
    }
    if (isKinematic) return;
    b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
    b->activate(true);
}

glm::vec3 RigidBody::WorldCenterOfMass() const {
    const btRigidBody* b = BulletBody(sim);
    // With no Bullet body, the object's position stands in for the centre of mass.
    return b ? ToGlm(b->getCenterOfMassPosition()) : GetTransform().Position();
}

glm::vec3 RigidBody::GetPointVelocity(glm::vec3 worldPoint) const {
    // Adds the part due to spin, ω × r. With ω = (0, 2, 0) and r = (1, 0, 0) from the centre of
    // mass, that is (0, 0, -2).
    return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

glm::vec3 RigidBody::Position() const {
    return GetTransform().Position();
}
glm::quat RigidBody::Rotation() const {
    return GetTransform().Rotation();
}

void RigidBody::SetPosition(glm::vec3 p) {
    if (!CheckFinite(p, "position")) return;
    // PlaceBody is passed no pose, so the transform is written before it is called.
    GetTransform().SetPosition(p);
    if (sim.proxy) PhysicsWorld::Get().PlaceBody(*this);
}

void RigidBody::SetRotation(glm::quat r) {
    if (!IsFinite(r)) {
        Log::Warning(Describe(*this) + ": rotation is not finite; ignored");
        return;
    }
    GetTransform().SetRotation(r);
    if (sim.proxy) PhysicsWorld::Get().PlaceBody(*this);
}

void RigidBody::MovePosition(glm::vec3 p) {
    if (!CheckFinite(p, "position")) return;
    if (!sim.proxy || !isKinematic) {
        SetPosition(p);
        return;
    }
    // A move always carries a full pose. The first call before a step fills in the current
    // rotation; a later one leaves alone what MoveRotation may have asked for. Of several
    // positions the last wins.
    if (!sim.movePending) sim.moveRotation = Rotation();
    sim.movePosition = p;
    sim.movePending = true;
}

void RigidBody::MoveRotation(glm::quat r) {
    if (!IsFinite(r)) {
        Log::Warning(Describe(*this) + ": rotation is not finite; ignored");
        return;
    }
    if (!sim.proxy || !isKinematic) {
        SetRotation(r);
        return;
    }
    if (!sim.movePending) sim.movePosition = Position();
    // Callers may pass a quaternion of any length, but a stored rotation has to be of unit length.
    sim.moveRotation = glm::normalize(r);
    sim.movePending = true;
}

void RigidBody::AddForce(glm::vec3 f, ForceMode mode) {
    // One NaN would spoil the whole sum gathered for the step, so it is refused before it is
    // added.
    if (!CheckFinite(f, "force")) return;
    switch (mode) {
        case ForceMode::Force:
            sim.force += f;
            break;
        case ForceMode::Acceleration:
            sim.acceleration += f;
            break;
        case ForceMode::Impulse:
            sim.impulse += f;
            break;
        case ForceMode::VelocityChange:
            sim.velocityChange += f;
            break;
    }
    sim.pending = true;
}

void RigidBody::AddTorque(glm::vec3 t, ForceMode mode) {
    if (!CheckFinite(t, "torque")) return;
    switch (mode) {
        case ForceMode::Force:
            sim.torque += t;
            break;
        case ForceMode::Acceleration:
            sim.angularAcceleration += t;
            break;
        case ForceMode::Impulse:
            sim.angularImpulse += t;
            break;
        case ForceMode::VelocityChange:
            sim.angularVelocityChange += t;
            break;
    }
    sim.pending = true;
}

void RigidBody::AddForceAtPosition(glm::vec3 f, glm::vec3 worldPoint, ForceMode mode) {
    // Both inputs are checked first, so that a bad position cannot leave the force applied without
    // its torque.
    if (!CheckFinite(f, "force") || !CheckFinite(worldPoint, "force position")) return;
    AddForce(f, mode);
    // The lever arm is measured from the centre of mass: an arm of (1, 0, 0) and a force of (0, 2,
    // 0) give a torque of (0, 0, 2).
    AddTorque(glm::cross(worldPoint - WorldCenterOfMass(), f), mode);
}

bool RigidBody::IsSleeping() const {
    const btRigidBody* b = BulletBody(sim);
    // A body that is kinematic or not simulated never counts as sleeping.
    return b && !isKinematic && !b->isActive();
}

void RigidBody::WakeUp() {
    if (btRigidBody* b = BulletBody(sim)) b->activate(true);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void RigidBody::OnDisable() {
    // Find may give null, and then there is no world to leave; OnEnable uses Get, which must give
    // one.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveBody(*this);
}

// Fields are registered as member pointers, so values set this way skip the setters and their
// Changed() calls. The velocities here are the starting ones, and sim is left out.
void RigidBody::Reflect(Reflector<RigidBody>& r) {
    r.Field("mass", &RigidBody::mass, kNonNegative);
    r.Field("drag", &RigidBody::drag, kNonNegative);
    r.Field("angularDrag", &RigidBody::angularDrag, kNonNegative);
    r.Field("useGravity", &RigidBody::useGravity);
    r.Field("isKinematic", &RigidBody::isKinematic);
    r.Field("canSleep", &RigidBody::canSleep);
    r.Field("freezeRotationX", &RigidBody::freezeRotationX);
    r.Field("freezeRotationY", &RigidBody::freezeRotationY);
    r.Field("freezeRotationZ", &RigidBody::freezeRotationZ);
    r.Field("freezePositionX", &RigidBody::freezePositionX);
    r.Field("freezePositionY", &RigidBody::freezePositionY);
    r.Field("freezePositionZ", &RigidBody::freezePositionZ);
    r.Field("velocity", &RigidBody::velocity);
    r.Field("angularVelocity", &RigidBody::angularVelocity);
}
