/*
 * Decides whether two colliders overlap by trying the cheapest sufficient test first. A box centre
 * well inside the other box settles the pair at once, then separate bounding boxes rule it out.
 * What is left goes by shape type: closed formulas for spheres and boxes, GJK for other convex
 * pairs, and a Bullet collision algorithm when a shape is not convex. Shapes that just touch count
 * as overlapping. Both colliders must already have a shape, and the last path needs their proxies
 * as well.
 */
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

#include "platform/core/LibraryClock.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"

namespace {

// Records whether any contact of a pair is touching.
struct TouchResult : btManifoldResult {
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {}
    // The third value is a signed distance, negative when the shapes penetrate. The flag is never
    // cleared, so one touching contact among many is enough, and no contact is stored in a
    // manifold.
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) touching = true;
    }
    bool touching = false;
};

// Separating axes of two boxes (the faces of each, and the cross products of their edges).
bool BoxesTouch(const btBoxShape& a, const btTransform& ta, const btBoxShape& b,
                const btTransform& tb) {
    // The boxes are apart if, on some axis, the distance between centres exceeds the sum of both
    // half widths. Two aligned boxes with half extents of 1 touch when their centres are 1.5 apart
    // along x, as 1.5 is below 2, but not at 2.5.
    const btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    // b's axes in a's frame, and the centre offset in a's frame.
    btMatrix3x3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
            // When two edges are almost parallel, their cross product is close to zero and
            // rounding alone could report a gap. The small addition widens the boxes a little, so
            // such an axis cannot separate them.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    const btVector3 t(d.dot(ra.getColumn(0)), d.dot(ra.getColumn(1)), d.dot(ra.getColumn(2)));
    // Three axes from a's faces: a contributes one half extent, b the projection of all three of
    // its own.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2])
            return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j])
            return false;
    // Nine axes, one for each pair of edges. The cross product of a's axis i and b's axis j is
    // perpendicular to both, so those two half extents contribute nothing and only the i1, i2, j1
    // and j2 terms remain.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra_ = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb_ = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra_ + rb_) return false;
        }
    }
    return true;
}

// Stands in for the penetration depth solver: GJK asks it only when the shapes' cores overlap,
// which is all an overlap test needs to know.
struct PenetrationFlag : btConvexPenetrationDepthSolver {
    mutable bool penetrating = false;
    bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape*, const btConvexShape*,
                      const btTransform&, const btTransform&, btVector3&, btVector3&, btVector3&,
                      btIDebugDraw*) override {
        // The flag is the whole answer. False is returned because no depth, normal or contact
        // points have been worked out.
        penetrating = true;
        return false;
    }
};

// Whether `point` is inside the box, clear of its faces by more than rounding could blur: two
// boxes of which one holds the other's centre overlap, and the full test would find so too.
bool WellInside(const btVector3& point, const btBoxShape& box, const btTransform& pose) {
    // False means undecided, not outside: the caller goes on to the full test.
    const btVector3 local = pose.invXform(point);
    const btVector3 h = box.getHalfExtentsWithMargin();
    // For a half extent of 1 the limit is 1 - 0.001 · 2 = 0.998. For one of 0.001 the limit falls
    // below zero, so very thin boxes are left to the full test.
    for (int i = 0; i < 3; ++i)
        if (std::abs(local[i]) >= h[i] - 1e-3f * (1 + h[i])) return false;
    return true;
}

bool SphereTouchesBox(const btVector3& center, float radius, const btBoxShape& box,
                      const btTransform& boxPose) {
    const btVector3 local = boxPose.invXform(center);
    const btVector3 h = box.getHalfExtentsWithMargin();
    // Clamping the centre to the box gives the box's nearest point. A centre inside is its own
    // nearest point, so the distance is 0 and they touch. With half extents of 1, a centre at (2,
    // 0, 0) has its nearest point at (1, 0, 0), and a radius of 1 just reaches it.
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
    const int typeA = sa->getShapeType(), typeB = sb->getShapeType();

    // A body floating well inside a volume (the common pair) needs no more than this.
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE &&
        (WellInside(tb.getOrigin(), *static_cast<const btBoxShape*>(sa), ta) ||
         WellInside(ta.getOrigin(), *static_cast<const btBoxShape*>(sb), tb)))
        return true;

    btVector3 loA, hiA, loB, hiB;
    sa->getAabb(ta, loA, hiA);
    sb->getAabb(tb, loB, hiB);
    // Separate bounds are a final no; overlapping bounds prove nothing yet.
    if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) return false;

    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        const float r = static_cast<const btSphereShape*>(sa)->getRadius() +
                        static_cast<const btSphereShape*>(sb)->getRadius();
        // Squared lengths are compared to avoid a square root.
        return (ta.getOrigin() - tb.getOrigin()).length2() <= r * r;
    }
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return SphereTouchesBox(ta.getOrigin(), static_cast<const btSphereShape*>(sa)->getRadius(),
                                *static_cast<const btBoxShape*>(sb), tb);
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
        return SphereTouchesBox(tb.getOrigin(), static_cast<const btSphereShape*>(sb)->getRadius(),
                                *static_cast<const btBoxShape*>(sa), ta);

    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return BoxesTouch(*static_cast<const btBoxShape*>(sa), ta,
                          *static_cast<const btBoxShape*>(sb), tb);

    // Sphere and box pairs have returned by now, so this serves pairs with another convex shape,
    // such as a capsule.
    if (sa->isConvex() && sb->isConvex()) {
        btVoronoiSimplexSolver simplex;
        PenetrationFlag penetration;
        btGjkPairDetector gjk(static_cast<const btConvexShape*>(sa),
                              static_cast<const btConvexShape*>(sb), &simplex, &penetration);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = ta;
        input.m_transformB = tb;
        btPointCollector result;
        {
            LibraryClock::Scope bullet(LibraryClock::Bullet);
            gjk.getClosestPoints(input, result, nullptr);
        }
        // The flag covers overlapping cores. If only the margins around them overlap, GJK still
        // measures a distance, and it is negative: two capsules of radius 0.5 whose segments are
        // 0.8 apart give -0.2.
        return penetration.penetrating || (result.m_hasResult && result.m_distance <= 0);
    }

    const btCollisionObject* oa = PhysicsAccess::Sim(a).proxy->object.get();
    const btCollisionObject* ob = PhysicsAccess::Sim(b).proxy->object.get();
    // The null parent and the two -1 indices say that each shape stands alone rather than being a
    // child of a compound.
    btCollisionObjectWrapper wa(nullptr, sa, oa, ta, -1, -1);
    btCollisionObjectWrapper wb(nullptr, sb, ob, tb, -1, -1);
    LibraryClock::Scope bullet(LibraryClock::Bullet);
    btCollisionAlgorithm* algorithm =
        dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    // A pair without an algorithm counts as not overlapping.
    if (!algorithm) return false;
    TouchResult touch(&wa, &wb);
    algorithm->processCollision(&wa, &wb, btDispatcherInfo(), &touch);
    // The memory belongs to the dispatcher, so the destructor is called by hand before the block
    // is handed back; plain delete would be wrong here.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return touch.touching;
}
