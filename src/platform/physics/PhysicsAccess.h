#pragma once

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

// The physics module's own door into the components' simulation state. Internal to the module.
struct PhysicsAccess {
    static ColliderSim& Sim(Collider& c) { return c.sim; }
    static const ColliderSim& Sim(const Collider& c) { return c.sim; }
    static BodySim& Sim(RigidBody& b) { return b.sim; }
    static const BodySim& Sim(const RigidBody& b) { return b.sim; }

    static std::unique_ptr<btCollisionShape> BuildShape(Collider& c, glm::vec3 scale,
                                                        std::string& problem) {
        return c.BuildShape(scale, problem);
    }
    static glm::vec3 ShapeCenter(const Collider& c) { return c.ShapeCenter(); }
    static bool IsTriangleShape(const Collider& c) { return c.IsTriangleShape(); }
    static glm::vec3 InitialVelocity(const RigidBody& b) { return b.velocity; }
    static glm::vec3 InitialAngularVelocity(const RigidBody& b) { return b.angularVelocity; }
};

// Where a collider's shape is in the world now, as Bullet sees it.
btTransform ShapeWorldTransform(const Collider& c);
// Where a collider's own Bullet object should be, from its transform; `upright` (a character
// controller) keeps it unrotated.
btTransform PoseFromTransform(const Collider& c, bool upright);
