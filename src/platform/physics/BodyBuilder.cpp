/*
 * Turns a RigidBody and its colliders into a Bullet body held by the proxy. Validate repairs the
 * fields first, so that Build can divide by and pass on finite numbers. Build then places every
 * part relative to the object, picks the shape and its inertia, and creates the body around the
 * centre of mass. Bullet's frame can therefore differ from the object's, and proxy.frame and
 * proxy.toObject convert between the two.
 */
#include "platform/physics/BodyBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ObjectPath.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Used only to share out mass between parts, so the ratios matter more than the absolute values.
float VolumeOf(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Half sizes multiply to an eighth of the volume: a 1 × 2 × 3 box has halves 0.5, 1
            // and 1.5, and 8 × 0.75 gives 6.
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return 8 * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const float r = static_cast<const btSphereShape&>(shape).getRadius();
            return 4.0f / 3.0f * kPi * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const float r = c.getRadius();
            // A cylinder between the caps' centres plus two half balls. getHalfHeight leaves the
            // caps out, so it is doubled without subtracting the radius.
            return kPi * r * r * (2 * c.getHalfHeight()) + 4.0f / 3.0f * kPi * r * r * r;
        }
        default: {
            btVector3 lo, hi;
            // Other shapes count as their bounding box, which is at least as large as the shape
            // itself.
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            return d.x() * d.y() * d.z();
        }
    }
}

bool NearlyIdentity(const btTransform& t) {
    // A quaternion and its negative are the same turn, so w may be near 1 or -1. The limits allow
    // about a micrometre of offset and 0.16 degrees of rotation.
    return t.getOrigin().length2() < 1e-12f && std::abs(std::abs(t.getRotation().w()) - 1) < 1e-6f;
}

// Corrects the caller's copy in place; Validate writes it back to the body. NaN fails the
// comparison and infinity fails isfinite, so both become 0.
void CheckNonNegative(float& value, const RigidBody& body, const char* what) {
    if (value >= 0 && std::isfinite(value)) return;
    Log::Warning(Describe(body) + ": " + what + " " + std::to_string(value) +
                 " must be a number ≥ 0; using 0");
    value = 0;
}

}  // namespace

void BodyBuilder::Validate(RigidBody& body) {
    float mass = body.Mass();
    // Written as a negation so that NaN, for which every comparison is false, is caught too.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning(Describe(body) + ": mass " + std::to_string(mass) +
                     " must be positive; using 1");
        body.SetMass(1);
    }
    float drag = body.Drag(), angularDrag = body.AngularDrag();
    CheckNonNegative(drag, body, "drag");
    CheckNonNegative(angularDrag, body, "angular drag");
    body.SetDrag(drag);
    body.SetAngularDrag(angularDrag);
    if (!IsFinite(PhysicsAccess::InitialVelocity(body)) ||
        !IsFinite(PhysicsAccess::InitialAngularVelocity(body))) {
        Log::Warning(Describe(body) + ": its starting velocity is not finite; starting at rest");
        body.SetVelocity(glm::vec3(0));
        body.SetAngularVelocity(glm::vec3(0));
    }
}

// Needs the shapes of all parts built already. An earlier body must be out of the Bullet world by
// now, because its compound is freed below and the body itself at the end.
void BodyBuilder::Build(PhysicsProxy& proxy, bool keepMotion) {
    RigidBody& rb = *proxy.body;
    const Transform& t = rb.GetTransform();
    const btTransform objectPose = ToBt(t.Position(), t.Rotation());
    const btTransform toObject = objectPose.inverse();

    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    // The velocities have to be read here, while the old body still exists.
    if (auto* old = static_cast<btRigidBody*>(proxy.object.get()); old && keepMotion) {
        linear = old->getLinearVelocity();
        angular = old->getAngularVelocity();
    } else {
        linear = ToBt(PhysicsAccess::InitialVelocity(rb));
        angular = ToBt(PhysicsAccess::InitialAngularVelocity(rb));
    }

    // Where each part sits in the object's unscaled frame.
    std::vector<btTransform> local;
    local.reserve(proxy.parts.size());
    proxy.childParts = false;
    for (Collider* c : proxy.parts) {
        local.push_back(toObject * PoseFromTransform(*c, false));
        // Remembers which version of the part's transform this pose was taken from.
        PhysicsAccess::Sim(*c).partVersion = c->GetTransform().Version();
        proxy.childParts = proxy.childParts || &c->GetObject() != &rb.GetObject();
    }

    const float mass = rb.Mass();
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = nullptr;
    proxy.compound.reset();
    proxy.placeholder.reset();
    proxy.frame = btTransform::getIdentity();
    if (proxy.parts.empty()) {
        // No solid part: the body still moves, but nothing touches it. Inertia of a 1 m ball.
        proxy.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = proxy.placeholder.get();
        // A ball has 2/5 · m · r², here with r = 0.5, so 10 kg gives 1. The placeholder's own
        // radius of 5 cm would make the body spin far too easily.
        const float i = 0.4f * mass * 0.25f;
        inertia = btVector3(i, i, i);
    } else if (proxy.parts.size() == 1 && NearlyIdentity(local[0])) {
        // A single part that sits on the object's origin needs no compound; part -1 says that it
        // is not a child of one.
        shape = PhysicsAccess::Sim(*proxy.parts[0]).shape.get();
        PhysicsAccess::Sim(*proxy.parts[0]).part = -1;
        shape->calculateLocalInertia(mass, inertia);
    } else {
        // A temporary compound in the object's frame, there only to compute the centre of mass and
        // the principal axes.
        btCompoundShape around(false, static_cast<int>(proxy.parts.size()));
        std::vector<btScalar> masses;
        float total = 0;
        for (size_t i = 0; i < proxy.parts.size(); ++i) {
            btCollisionShape* s = PhysicsAccess::Sim(*proxy.parts[i]).shape.get();
            around.addChildShape(local[i], s);
            masses.push_back(VolumeOf(*s));
            total += masses.back();
        }
        // With mass 10 and volumes 1 and 3 the parts get 2.5 and 7.5. If the volumes add up to
        // nothing, the parts share the mass equally.
        for (btScalar& m : masses)
            m = total > 0 ? mass * m / total : mass / static_cast<float>(masses.size());
        btTransform principal;
        around.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
        // Degenerate parts can make the axes or inertia non-finite, which would spread to the
        // body's pose. The object's own frame and a rough inertia stand in.
        if (!IsFinite(principal) || !IsFinite(inertia)) {
            principal.setIdentity();
            inertia = btVector3(mass, mass, mass) * 0.1f;
        }
        proxy.frame = principal;
        proxy.compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(proxy.parts.size()));
        // Bullet takes a body's origin as its centre of mass, so the parts are expressed relative
        // to the principal frame. The frame times the new child pose gives the old local pose, so
        // nothing moves in the world.
        const btTransform fromFrame = principal.inverse();
        for (size_t i = 0; i < proxy.parts.size(); ++i) {
            proxy.compound->addChildShape(fromFrame * local[i],
                                          PhysicsAccess::Sim(*proxy.parts[i]).shape.get());
            // The index equals the child's place in the compound, so both must be filled in the
            // same order.
            PhysicsAccess::Sim(*proxy.parts[i]).part = static_cast<int>(i);
        }
        shape = proxy.compound.get();
    }

    // Undoes the offset in the start pose below: objectPose * frame * toObject is objectPose
    // again.
    proxy.toObject = proxy.frame.inverse();
    const bool kinematic = rb.IsKinematic();
    // Bullet expects zero mass for a body that forces do not move.
    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, nullptr, shape,
                                                  kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_startWorldTransform = objectPose * proxy.frame;
    const Collider* first = proxy.parts.empty() ? nullptr : proxy.parts[0];
    // Bullet multiplies the two sides' values; square roots make that their geometric mean.
    info.m_friction = std::sqrt(first ? std::max(first->Friction(), 0.0f) : 0.6f);
    // A bounciness of 0.25 is stored as 0.5, so two such bodies multiply back to 0.25. Only the
    // first part's material counts for the whole body.
    info.m_restitution = std::sqrt(first ? std::clamp(first->Bounciness(), 0.0f, 1.0f) : 0.0f);
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = 0.1f;
    info.m_angularSleepingThreshold = 0.1f;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&proxy);
    body->setLinearFactor(btVector3(rb.FreezePositionX() ? 0.0f : 1.0f,
                                    rb.FreezePositionY() ? 0.0f : 1.0f,
                                    rb.FreezePositionZ() ? 0.0f : 1.0f));
    body->setAngularFactor(btVector3(rb.FreezeRotationX() ? 0.0f : 1.0f,
                                     rb.FreezeRotationY() ? 0.0f : 1.0f,
                                     rb.FreezeRotationZ() ? 0.0f : 1.0f));
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body must stay awake, or Bullet stops following its movement.
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        // The factors scale forces and impulses but not a velocity set directly, so a frozen axis
        // has to be cleared here.
        body->setLinearVelocity(linear * body->getLinearFactor());
        body->setAngularVelocity(angular * body->getAngularFactor());
        if (!rb.CanSleep()) body->setActivationState(DISABLE_DEACTIVATION);
        // A body that moves more than half its size in a step is swept, so it cannot tunnel.
        if (!proxy.parts.empty()) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 extent = hi - lo;
            const float smallest = std::min({extent.x(), extent.y(), extent.z()});
            // With a smallest side of 1 m, a step longer than 0.5 m is swept with a ball of radius
            // 0.4 m.
            body->setCcdMotionThreshold(smallest * 0.5f);
            body->setCcdSweptSphereRadius(smallest * 0.4f);
        }
    }
    proxy.dynamic = !kinematic;
    // Without parts, the empty group and mask keep the placeholder from colliding with anything.
    proxy.group = proxy.parts.empty() ? 0 : CollisionGroup::kMoving;
    proxy.mask = proxy.parts.empty() ? 0 : CollisionGroup::kMovingMask;
    // Destroys the earlier body. The new one only points at its shape and proxy, so both must
    // outlive it.
    proxy.object = std::move(body);
}
