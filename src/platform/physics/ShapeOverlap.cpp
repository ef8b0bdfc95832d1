#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"

namespace {

// Records whether any contact of a pair is touching.
struct TouchResult : btManifoldResult {
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touching = true;
    }
    bool touching = false;
};

bool SphereTouchesBox(const btVector3& center, float radius, const btBoxShape& box,
                      const btTransform& boxPose) {
    const btVector3 local = boxPose.invXform(center);
    const btVector3 h = box.getHalfExtentsWithMargin();
    const btVector3 nearest(btClamped(local.x(), -h.x(), h.x()),
                            btClamped(local.y(), -h.y(), h.y()),
                            btClamped(local.z(), -h.z(), h.z()));
    return (local - nearest).length2() <= radius * radius;
}

}  // namespace

bool CollidersOverlap(const Collider& a, const Collider& b, btCollisionDispatcher& dispatcher) {
    const btCollisionShape* sa = PhysicsAccess::Sim(a).shape.get();
    const btCollisionShape* sb = PhysicsAccess::Sim(b).shape.get();
    const btTransform ta = ShapeWorldTransform(a);
    const btTransform tb = ShapeWorldTransform(b);

    btVector3 loA, hiA, loB, hiB;
    sa->getAabb(ta, loA, hiA);
    sb->getAabb(tb, loB, hiB);
    if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) return false;

    const int typeA = sa->getShapeType(), typeB = sb->getShapeType();
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape*>(sa)->getRadius() +
                        static_cast<const btSphereShape*>(sb)->getRadius();
        return (ta.getOrigin() - tb.getOrigin()).length2() <= r * r;
    }
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return SphereTouchesBox(ta.getOrigin(), static_cast<const btSphereShape*>(sa)->getRadius(),
                                *static_cast<const btBoxShape*>(sb), tb);
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
        return SphereTouchesBox(tb.getOrigin(), static_cast<const btSphereShape*>(sb)->getRadius(),
                                *static_cast<const btBoxShape*>(sa), ta);

    if (sa->isConvex() && sb->isConvex()) {
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver penetration;
        btGjkPairDetector gjk(static_cast<const btConvexShape*>(sa),
                              static_cast<const btConvexShape*>(sb), &simplex, &penetration);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = ta;
        input.m_transformB = tb;
        btPointCollector result;
        gjk.getClosestPoints(input, result, nullptr);
        return result.m_hasResult && result.m_distance <= 0;
    }

    const btCollisionObject* oa = PhysicsAccess::Sim(a).proxy->object.get();
    const btCollisionObject* ob = PhysicsAccess::Sim(b).proxy->object.get();
    btCollisionObjectWrapper wa(nullptr, sa, oa, ta, -1, -1);
    btCollisionObjectWrapper wb(nullptr, sb, ob, tb, -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (!algorithm) return false;
    TouchResult touch(&wa, &wb);
    algorithm->processCollision(&wa, &wb, btDispatcherInfo(), &touch);
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return touch.touching;
}
