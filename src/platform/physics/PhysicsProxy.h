#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class Collider;
class RigidBody;
class Transform;

// What a Bullet collision object stands for. Internal to the physics module.
enum class ProxyKind : uint8_t {
    Body,       // a RigidBody (dynamic or kinematic) with the solid colliders it owns
    Static,     // one solid collider that belongs to no body
    Volume,     // one trigger collider; tested by our layer after each step, never by Bullet
    Character,  // one CharacterController
};

// Broad-phase filter groups. Objects that never move are only paired with moving ones, so pairs
// that no callback may see (neither side has a body or a character controller) never form.
namespace CollisionGroup {
constexpr int kStatic = 1;
constexpr int kMoving = 2;
constexpr int kQuery = 4;  // ray casts, overlaps and sweeps
constexpr int kStaticMask = kMoving | kQuery;
constexpr int kMovingMask = kStatic | kMoving | kQuery;
}  // namespace CollisionGroup

struct PhysicsProxy {
    ProxyKind kind = ProxyKind::Static;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
    std::unique_ptr<btCompoundShape> compound;  // a body with several parts, or with offset parts
    std::unique_ptr<btCollisionShape> placeholder;  // a body without solid parts
    RigidBody* body = nullptr;
    // The colliders this object stands for; for a compound, by child index.
    std::vector<Collider*> parts;
    // The transform the object mirrors: the body's object, or the collider's.
    Transform* transform = nullptr;
    Transform* parent = nullptr;  // the transform's parent when it was attached
    // The body's frame (centre of mass and principal axes) in its object's unscaled frame.
    btTransform frame = btTransform::getIdentity();
    btTransform toObject = btTransform::getIdentity();  // frame.inverse(), kept with it
    uint32_t syncedVersion = 0;
    uint32_t layers = 0;  // of its parts, layer n → bit n, as last stored (StoreLayerBits)
    int group = CollisionGroup::kStatic;
    int mask = CollisionGroup::kStaticMask;
    bool dynamic = false;        // a body that is simulated, not kinematic
    bool childParts = false;     // some part sits on another object than the body's
    bool wasActive = false;      // awake before the step
    bool badPoseWarned = false;  // a warning about a non-finite pose was written
    bool moved = false;          // a kinematic body moved by MovePosition/MoveRotation this step
    btTransform target = btTransform::getIdentity();  // where such a move ends
    btVector3 moveVelocity{0, 0, 0}, moveSpin{0, 0, 0};
    size_t index = 0;  // in the world's list of proxies
    size_t slot = 0;   // in the world's list of mirrored objects
    int depth = 0;     // of a body's object in its hierarchy: parents are written back first
};

// The layers of a proxy's parts as bits (layer n → bit n), kept in `layers` and in its Bullet
// object's user index, so that a query's filter learns whether any part may match from the
// object Bullet has just read, without going through the parts to their scene objects.
uint32_t PartLayerBits(const PhysicsProxy& proxy);
void StoreLayerBits(PhysicsProxy& proxy);

// The collider of `proxy` that a Bullet result names by its child index.
inline Collider* PartAt(const PhysicsProxy& proxy, int index) {
    if (proxy.parts.empty()) return nullptr;
    if (!proxy.compound) return proxy.parts[0];
    return index >= 0 && static_cast<size_t>(index) < proxy.parts.size()
               ? proxy.parts[static_cast<size_t>(index)]
               : nullptr;
}
