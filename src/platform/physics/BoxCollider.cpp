/*
 * Builds the Bullet shape and the triangles of a box collider. The setters store a value and
 * report the change through ShapeChanged. BuildShape applies the scale to the size alone; the
 * centre is handed out separately by ShapeCenter.
 */
#include "platform/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/ShapeTriangles.h"
#include "platform/scene/SceneObject.h"

void BoxCollider::SetCenter(glm::vec3 c) {
    center = c;
    ShapeChanged();
}

void BoxCollider::SetSize(glm::vec3 s) {
    size = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(glm::vec3 scale, std::string& problem) {
    glm::vec3 full = size * scale;
    // Checks the scaled size, since finite factors can still overflow when multiplied.
    if (!IsFinite(full) || !IsFinite(center)) {
        problem = "its size, centre or scale is not finite";
        return nullptr;
    }
    for (int i = 0; i < 3; ++i) full[i] = PositiveSize(full[i], "size");
    const glm::vec3 half = full * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    // A smallest half size of 0.05 allows a margin of at most 0.01.
    box->setMargin(std::min(box->getMargin(), smallest * 0.2f));
    return box;
}

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                  std::vector<int>& indices) const {
    // Size and centre go in unscaled, together with the object's matrix.
    AppendBoxTriangles(GetTransform().LocalToWorld(), center, size, vertices, indices);
}

void BoxCollider::Reflect(Reflector<BoxCollider>& r) {
    r.Field("center", &BoxCollider::center);
    r.Field("size", &BoxCollider::size, kNonNegative);
}
