/*
 * Gives the world pose of a collider's shape in two ways: from the Bullet object that holds it, or
 * from the scene transform, which may be ahead of Bullet until the next sync.
 */
#include "platform/physics/PhysicsAccess.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/scene/SceneObject.h"

btTransform ShapeWorldTransform(const Collider& c) {
    const ColliderSim& sim = PhysicsAccess::Sim(c);
    const btTransform& base = sim.proxy->object->getWorldTransform();
    // Without a compound the shape sits right at its object's pose.
    if (sim.part < 0 || !sim.proxy->compound) return base;
    return base * sim.proxy->compound->getChildTransform(sim.part);
}

btTransform PoseFromTransform(const Collider& c, bool upright) {
    const Transform& t = c.GetTransform();
    const glm::vec3 center = t.TransformPoint(PhysicsAccess::ShapeCenter(c));
    if (upright) return btTransform(btQuaternion::getIdentity(), ToBt(center));
    return ToBt(center, t.Rotation());
}
