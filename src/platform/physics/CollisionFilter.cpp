/*
 * Decides which pairs Bullet's dispatcher may process, reading each object's PhysicsProxy from its
 * user pointer; an object without one counts as neither a volume nor simulated.
 */
#include "platform/physics/CollisionFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/PhysicsProxy.h"

namespace {
bool Simulated(const btCollisionObject* o) {
    const auto* proxy = static_cast<const PhysicsProxy*>(o->getUserPointer());
    return proxy && proxy->dynamic;
}
bool IsVolume(const btCollisionObject* o) {
    const auto* proxy = static_cast<const PhysicsProxy*>(o->getUserPointer());
    return proxy && proxy->kind == ProxyKind::Volume;
}
}  // namespace

bool CollisionFilter::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (IsVolume(a) || IsVolume(b)) return false;
    // One dynamic side is enough; Bullet's own checks still decide such a pair.
    if (!Simulated(a) && !Simulated(b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}
