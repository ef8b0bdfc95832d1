/*
 * Runs a character's moves and builds its capsule. Move filters the request, leaves the collision
 * work to PhysicsWorld, then derives the grounded state and the velocity from the result. Both
 * last until the next move that is carried out, so a caller reads them after Move.
 */
#include "platform/physics/CharacterController.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ObjectPath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeTriangles.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

int CharacterController::Move(glm::vec3 motion) {
    if (!IsFinite(motion)) {
        Log::Warning(Describe(*this) + ": Move with a non-finite motion; ignored");
        // The request changes nothing, so the caller gets the flags of the last move carried out.
        return flags;
    }
    // Reports no contact, but leaves the stored flags, grounded state and velocity as they were.
    if (!IsSimulated()) return CollisionNone;
    // At the default limit of 0.001, a motion of 0.0005 is dropped and the earlier state stays,
    // velocity included.
    if (glm::length(motion) < minMoveDistance) return flags;
    const glm::vec3 before = GetTransform().Position();
    flags = PhysicsWorld::Get().MoveCharacter(*this, motion);
    // Updated only after the move, because CharacterMotion::Move reads the previous value to
    // decide whether the character may climb a step.
    grounded = (flags & CollisionBelow) != 0;
    const float dt = Time::DeltaTime();
    // Measures the distance really covered, not the one asked for: 0.1 m in a 0.02 s frame is 5
    // m/s, and a blocked move gives 0. A frame without time counts as standing still.
    velocity = dt > 0 ? (GetTransform().Position() - before) / dt : glm::vec3(0);
    return flags;
}

void CharacterController::SetCenter(glm::vec3 c) {
    center = c;
    ShapeChanged();
}

void CharacterController::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CharacterController::SetHeight(float h) {
    height = h;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(glm::vec3 scale,
                                                                  std::string& problem) {
    const glm::vec3 s = glm::abs(scale);
    if (!std::isfinite(radius * s.x) || !std::isfinite(height * s.y) || !IsFinite(center)) {
        problem = "its radius, height, centre or scale is not finite";
        return nullptr;
    }
    // The capsule is upright and round, so the larger horizontal scale sets the radius.
    const float r = PositiveSize(radius * std::max(s.x, s.z), "radius");
    const float h = PositiveSize(height * s.y, "height");
    return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

void CharacterController::AppendTriangles(std::vector<glm::vec3>& vertices,
                                          std::vector<int>& indices) const {
    const float r = std::abs(radius);
    // Axis 1 is Y, the capsule's fixed direction.
    AppendCapsuleTriangles(GetTransform().LocalToWorld(), center, 1, r,
                           std::max(std::abs(height) * 0.5f - r, 0.0f), vertices, indices);
}

void CharacterController::Reflect(Reflector<CharacterController>& r) {
    r.Field("center", &CharacterController::center);
    r.Field("radius", &CharacterController::radius, kNonNegative);
    r.Field("height", &CharacterController::height, kNonNegative);
    r.Field("slopeLimit", &CharacterController::slopeLimit);
    r.Field("stepOffset", &CharacterController::stepOffset);
    r.Field("skinWidth", &CharacterController::skinWidth);
    r.Field("minMoveDistance", &CharacterController::minMoveDistance);
}
