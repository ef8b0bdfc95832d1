/*
 * Moves an upright capsule through the Bullet world by casting its shape, without forces. Move
 * frees it from overlaps with Recover, then lets Attempt lift it, slide it across and lower it
 * again. Those steps find obstacles with Sweep, and Note gathers what they touched in `flags`,
 * which each Attempt clears, so the flags describe the last attempt alone. Positions are passed
 * along as values; the collision object itself is placed only in Recover and at the end of Move.
 */
#include "platform/physics/CharacterMotion.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/LibraryClock.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsProxy.h"

namespace {

// The gap kept between the capsule and what it touches, so the next sweep does not start inside.
constexpr float kGap = 0.005f;
// Shorter lengths count as zero, since their direction is mostly rounding error.
constexpr float kTiny = 1e-5f;

// Decides what can block the character: not itself, not objects without contact response, not
// volumes. An object without a user pointer counts as solid; any other pointer must be a
// PhysicsProxy, as the cast cannot check it.
bool Solid(const btCollisionObject* o, const btCollisionObject* self) {
    if (o == self || !o->hasContactResponse()) return false;
    const auto* proxy = static_cast<const PhysicsProxy*>(o->getUserPointer());
    return !proxy || proxy->kind != ProxyKind::Volume;
}

// Finds the first solid surface that faces the motion. The two ends must differ, because the
// direction between them is normalized.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self), direction((to - from).normalized()) {
        m_collisionFilterGroup = CollisionGroup::kQuery;
        m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ClosestConvexResultCallback::needsCollision(proxy) &&
               Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        // The normal may come in the hit object's frame and has to be turned into world space
        // before it is compared with the direction.
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule moves away from do not stop it.
        if (n.dot(direction) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self;
    btVector3 direction;
};

// Keeps the deepest of the contacts reported, together with the direction that leads out of it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    explicit OverlapCallback(const btCollisionObject* self) : self(self) {
        m_collisionFilterGroup = CollisionGroup::kQuery;
        m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kMoving;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ContactResultCallback::needsCollision(proxy) &&
               Solid(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance.
        const float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from the second object to the first; push the capsule away from the
        // other.
        push = a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const btCollisionObject* self;
    // Contacts no deeper than this are ignored and leave `push` at zero, which Recover takes as
    // free.
    float deepest = 1e-4f;
    btVector3 push{0, 0, 0};
};

}  // namespace

// The object's shape must be convex, since the cast is unchecked. Storing the cosine lets a slope
// be tested by its normal's y alone: a 45 degree limit gives about 0.707.
CharacterMotion::CharacterMotion(btCollisionWorld& w, CharacterController& c, btCollisionObject& s)
    : world(w),
      controller(c),
      self(s),
      shape(*static_cast<const btConvexShape*>(s.getCollisionShape())),
      cosSlope(std::cos(glm::radians(c.SlopeLimit()))) {}

// For a unit normal, y is the cosine of its angle from straight up. With a 45 degree limit, ground
// tilted by 30 degrees (0.87) counts as below, and a surface under -0.3 as above. Walls and slopes
// too steep to walk on count as sides.
void CharacterMotion::Note(glm::vec3 normal) {
    if (normal.y >= cosSlope - 1e-4f)
        flags |= CollisionBelow;
    else if (normal.y < -0.3f)
        flags |= CollisionAbove;
    else
        flags |= CollisionSides;
}

// Pushes out of the deepest contact, then tests again, because one push can lead into another
// object. A depth of 0.02 moves the capsule by 0.025. After four rounds the position is returned
// even if some overlap is left.
glm::vec3 CharacterMotion::Recover(glm::vec3 position) {
    for (int i = 0; i < 4; ++i) {
        // contactTest works from the object's own transform, so it must follow the position in
        // each round.
        self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        OverlapCallback overlap(&self);
        {
            LibraryClock::Scope bullet(LibraryClock::Bullet);
            world.contactTest(&self, overlap);
        }
        if (overlap.push.isZero()) break;
        position += ToGlm(overlap.push) * (overlap.deepest + kGap);
    }
    return position;
}

// Writes `fraction` (the part of the path covered before the hit) and `normal` only when it
// returns true.
bool CharacterMotion::Sweep(glm::vec3 from, glm::vec3 to, float& fraction, glm::vec3& normal) {
    const btVector3 a = ToBt(from), b = ToBt(to);
    SweepCallback sweep(&self, a, b);
    {
        LibraryClock::Scope bullet(LibraryClock::Bullet);
        world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), a),
                              btTransform(btQuaternion::getIdentity(), b), sweep);
    }
    if (!sweep.hasHit()) return false;
    fraction = sweep.m_closestHitFraction;
    normal = glm::normalize(ToGlm(sweep.m_hitNormalWorld));
    return true;
}

// Moves until nothing blocks the way, turning the remaining motion along each surface met.
// `across` marks the level part of a move, as opposed to the fall. Motion left after the last
// iteration is dropped.
glm::vec3 CharacterMotion::Slide(glm::vec3 position, glm::vec3 motion, int iterations,
                                 bool across) {
    for (int i = 0; i < iterations; ++i) {
        const float length = glm::length(motion);
        if (length < kTiny) break;
        float fraction = 1;
        glm::vec3 normal(0);
        if (!Sweep(position, position + motion, fraction, normal)) return position + motion;
        const glm::vec3 direction = motion / length;
        // A 1 m motion that hits at 0.4 advances 0.395. A hit closer than the gap moves nothing
        // rather than backwards.
        position += direction * std::max(fraction * length - kGap, 0.0f);
        Note(normal);
        // The same test as in Note, so ground that ends a fall is also flagged as below.
        const bool walkable = normal.y >= cosSlope - 1e-4f;
        // Falling onto walkable ground ends the fall there; nothing slides down a gentle slope.
        if (!across && walkable) break;
        glm::vec3 rest = motion * (1 - fraction);
        glm::vec3 plane = normal;
        if (across && !walkable) {
            // A wall or a steep slope: slide along it, never up it.
            plane = glm::vec3(normal.x, 0, normal.z);
            const float l = glm::length(plane);
            // A surface facing straight down has no horizontal part to normalize, so its own
            // normal is used.
            plane = l > kTiny ? plane / l : normal;
        }
        // Removes the part of the motion that runs into the surface: (0.6, 0, 0.6) against a wall
        // with normal (-1, 0, 0) becomes (0, 0, 0.6). On walkable ground the true normal is used,
        // so the motion follows the slope.
        motion = rest - plane * glm::dot(rest, plane);
    }
    return position;
}

// Goes up, across and down in that order, so that an obstacle lower than `step` is passed over and
// then landed on.
glm::vec3 CharacterMotion::Attempt(glm::vec3 position, glm::vec3 motion, float step) {
    flags = 0;
    const float rise = std::max(motion.y, 0.0f);
    float raised = 0;
    if (rise + step > 0) {
        const glm::vec3 up(0, rise + step, 0);
        float fraction = 1;
        glm::vec3 normal(0);
        if (Sweep(position, position + up, fraction, normal)) {
            raised = std::max(fraction * (rise + step) - kGap, 0.0f);
            // Only a rise that was asked for reports a ceiling; the lift for a step does not.
            if (rise > 0) Note(normal);
        } else {
            raised = rise + step;
        }
        position.y += raised;
    }
    position = Slide(position, glm::vec3(motion.x, 0, motion.z), 4, true);
    // Takes back the lift beyond the wanted rise and adds the downward motion: a step of 0.3 with
    // motion.y at -0.1 falls 0.4. A level move without a step has no fall, so it finds ground only
    // if it runs into it.
    const float fall = std::max(raised - rise, 0.0f) + std::max(-motion.y, 0.0f);
    if (fall > 0) position = Slide(position, glm::vec3(0, -fall, 0), 3, false);
    return position;
}

glm::vec3 CharacterMotion::Move(glm::vec3 start, glm::vec3 motion) {
    const glm::vec3 from = Recover(start);
    const bool walking = glm::length(glm::vec3(motion.x, 0, motion.z)) > kTiny;
    // Steps are climbed only by a character that walks and stood on the ground after its last
    // move, not by one in the air.
    const float step =
        walking && controller.IsGrounded() ? std::max(controller.StepOffset(), 0.0f) : 0.0f;
    glm::vec3 position = Attempt(from, motion, step);
    // A step that does not end on walkable ground was no step: walk on the level instead.
    if (step > 0 && !(flags & CollisionBelow)) position = Attempt(from, motion, 0);
    // Leaves the collision object where the character ended, since the attempts did not move it.
    self.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    return position;
}
