/*
 * Filters and collects what Bullet finds for ray and overlap queries. Each query first turns away
 * whole objects in needsCollision, by collision group and by the combined layer bits of their
 * parts. What passes reaches addSingleResult, which maps the hit part back to its Collider through
 * the object's user pointer and checks that collider's own layer.
 */
#include "platform/physics/QueryCallbacks.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsProxy.h"

namespace {

const PhysicsProxy* ProxyOf(const btCollisionObject* o) {
    return static_cast<const PhysicsProxy*>(o->getUserPointer());
}

// Whether any part of the object is on the mask's layers; parts are checked one by one later.
// Called for everything near a query, so it reads only the object Bullet has just read: its
// parts' layer bits sit beside the proxy pointer (StoreLayerBits).
bool AnyPartOnMask(const btBroadphaseProxy* proxy, LayerMask mask) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!ProxyOf(object)) return false;
    // The bits combine all parts, so this may pass an object whose hit part is off the mask: parts
    // with bits 0b101 pass mask 0b100 even when the 0b001 part is the one hit.
    return mask == LayerMask::All() ||
           (std::bit_cast<uint32_t>(object->getUserIndex()) & mask.bits) != 0;
}

}  // namespace

RayQuery::RayQuery(const btVector3& from, const btVector3& to, LayerMask m)
    : ClosestRayResultCallback(from, to), mask(m) {
    m_collisionFilterGroup = CollisionGroup::kQuery;
    m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kMoving;
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
}

bool RayQuery::needsCollision(btBroadphaseProxy* proxy) const {
    return ClosestRayResultCallback::needsCollision(proxy) && AnyPartOnMask(proxy, mask);
}

btScalar RayQuery::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                   bool normalInWorldSpace) {
    const PhysicsProxy* p = ProxyOf(result.m_collisionObject);
    // For a compound shape Bullet reports the child index as the triangle index, with shape part
    // -1. Otherwise the index is a real triangle or absent, and -1 is passed on.
    const int index = result.m_localShapeInfo && result.m_localShapeInfo->m_shapePart == -1
                          ? result.m_localShapeInfo->m_triangleIndex
                          : -1;
    Collider* c = p ? PartAt(*p, index) : nullptr;
    // Returning the unchanged fraction keeps the ray at its length: after a rejected hit at 0.3, a
    // wanted one at 0.6 is still found.
    if (!c || (mask != LayerMask::All() && !mask.Contains(c->Layer()))) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

OverlapQuery::OverlapQuery(const btCollisionObject* q, LayerMask m, std::vector<Collider*>& o,
                           bool f)
    : query(q), mask(m), out(o), first(f) {
    m_collisionFilterGroup = CollisionGroup::kQuery;
    m_collisionFilterMask = CollisionGroup::kStatic | CollisionGroup::kMoving;
}

bool OverlapQuery::needsCollision(btBroadphaseProxy* proxy) const {
    // With `first`, `out` must start empty, or nothing is tested.
    if (first && !out.empty()) return false;
    return ContactResultCallback::needsCollision(proxy) && AnyPartOnMask(proxy, mask);
}

btScalar OverlapQuery::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a,
                                       int, int indexA, const btCollisionObjectWrapper* b, int,
                                       int indexB) {
    if (point.getDistance() > 0) return 0;  // near, not touching
    // Bullet may pass the query object on either side.
    const bool queryIsA = a->getCollisionObject() == query;
    const btCollisionObject* other = queryIsA ? b->getCollisionObject() : a->getCollisionObject();
    const PhysicsProxy* p = ProxyOf(other);
    Collider* c = p ? PartAt(*p, queryIsA ? indexB : indexA) : nullptr;
    if (!c || (mask != LayerMask::All() && !mask.Contains(c->Layer()))) return 0;
    // One object can yield several points after needsCollision let it through, so the limit is
    // checked again here.
    if (first && !out.empty()) return 0;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return 0;
}
