/*
 * Builds a sphere's Bullet shape and its coarse triangles from one centre and radius. Both setters
 * report through ShapeChanged. The Bullet sphere holds only a radius; the centre is supplied by
 * ShapeCenter.
 */
#include "platform/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeTriangles.h"
#include "platform/scene/SceneObject.h"

void SphereCollider::SetCenter(glm::vec3 c) {
    center = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(glm::vec3 scale,
                                                             std::string& problem) {
    // Absolute values keep a mirrored scale from giving a negative radius: 0.5 with scale (1, -3,
    // 2) gives 1.5.
    const float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (!std::isfinite(r) || !IsFinite(center)) {
        // A null shape comes with its reason in `problem`.
        problem = "its radius, centre or scale is not finite";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(PositiveSize(r, "radius"));
}

// A capsule of half length 0 is a sphere, so the choice of axis 1 only decides where the poles
// are.
void SphereCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                     std::vector<int>& indices) const {
    // The scale is already in the matrix; a non-uniform one makes an ellipsoid, close enough here.
    AppendCapsuleTriangles(GetTransform().LocalToWorld(), center, 1, std::abs(radius), 0, vertices,
                           indices);
}

void SphereCollider::Reflect(Reflector<SphereCollider>& r) {
    r.Field("center", &SphereCollider::center);
    r.Field("radius", &SphereCollider::radius, kNonNegative);
}
