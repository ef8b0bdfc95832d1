/*
 * Builds the Bullet shape and the triangles of a capsule collider. The setters report changes
 * through ShapeChanged. BuildShape scales radius and height itself, while AppendTriangles passes
 * them unscaled with the object's matrix.
 */
#include "platform/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeTriangles.h"
#include "platform/scene/SceneObject.h"

void CapsuleCollider::SetCenter(glm::vec3 c) {
    center = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection d) {
    direction = d;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(glm::vec3 scale,
                                                              std::string& problem) {
    const int axis = static_cast<int>(direction);
    // Bullet's capsules are round, so the larger of the two cross scales sets the radius. Along Y
    // with scale (2, 3, 1), radius 0.5 becomes 1 and height 2 becomes 6, which leaves 4 between
    // the caps' centres. The sign of a mirrored scale is dropped.
    const glm::vec3 s = glm::abs(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    if (!std::isfinite(radius * across) || !std::isfinite(height * s[axis]) || !IsFinite(center)) {
        problem = "its radius, height, centre or scale is not finite";
        return nullptr;
    }
    const float r = PositiveSize(radius * across, "radius");
    // A height below twice the radius leaves no straight part: the result is a ball of that
    // radius, taller than the height asked for.
    const float h = PositiveSize(height * s[axis], "height");
    // The height runs from end to end; Bullet wants the distance between the caps' centres.
    const float between = std::max(h - 2 * r, 0.0f);
    switch (direction) {
        case CapsuleDirection::X:
            return std::make_unique<btCapsuleShapeX>(r, between);
        case CapsuleDirection::Y:
            return std::make_unique<btCapsuleShape>(r, between);
        case CapsuleDirection::Z:
            return std::make_unique<btCapsuleShapeZ>(r, between);
    }
    // Reached only by a direction outside the three enumerators.
    return nullptr;
}

void CapsuleCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                      std::vector<int>& indices) const {
    const float r = std::abs(radius);
    // Half the distance between the caps' centres: 0.5 for height 2 and radius 0.5.
    const float halfLength = std::max(std::abs(height) * 0.5f - r, 0.0f);
    AppendCapsuleTriangles(GetTransform().LocalToWorld(), center, static_cast<int>(direction), r,
                           halfLength, vertices, indices);
}

void CapsuleCollider::Reflect(Reflector<CapsuleCollider>& r) {
    r.Field("center", &CapsuleCollider::center);
    r.Field("radius", &CapsuleCollider::radius, kNonNegative);
    r.Field("height", &CapsuleCollider::height, kNonNegative);
    r.Field("direction", &CapsuleCollider::direction);
}
