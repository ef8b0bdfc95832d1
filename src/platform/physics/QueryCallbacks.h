#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

#include "platform/scene/LayerMask.h"

class Collider;

// The nearest hit of a ray among colliders on the mask's layers, volumes included. A ray that
// starts inside a convex shape does not hit it (Bullet's own rule, which we keep); triangles are
// hit from their front side only.
struct RayQuery : btCollisionWorld::ClosestRayResultCallback {
    RayQuery(const btVector3& from, const btVector3& to, LayerMask mask);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    LayerMask mask;
    Collider* collider = nullptr;
};

// Every collider on the mask's layers that touches the query shape, volumes included.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const btCollisionObject* query, LayerMask mask, std::vector<Collider*>& out,
                 bool first);
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA,
                             int indexA, const btCollisionObjectWrapper* b, int partB,
                             int indexB) override;

    const btCollisionObject* query;
    LayerMask mask;
    std::vector<Collider*>& out;
    bool first;
};
