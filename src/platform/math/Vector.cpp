#include "platform/math/Vector.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this product of lengths two vectors have no meaningful angle.
constexpr float kAngleEpsilon = 1e-15f;

// Squared lengths of plane normals and projection lines below this are treated as zero.
constexpr float kProjectEpsilon = 1e-30f;

}  // namespace

Vector2 Normalized(Vector2 v) {
    float length = glm::length(v);
    return length > kNormalizeCutoff ? v / length : Vector2(0.0f, 0.0f);
}

Vector3 Normalized(Vector3 v) {
    float length = glm::length(v);
    return length > kNormalizeCutoff ? v / length : Vector3Zero();
}

float Distance(Vector2 a, Vector2 b) {
    return glm::length(a - b);
}

float Distance(Vector3 a, Vector3 b) {
    return glm::length(a - b);
}

float Angle(Vector3 a, Vector3 b) {
    if (glm::length(a) * glm::length(b) < kAngleEpsilon) return 0.0f;
    // atan2 stays accurate for nearly parallel vectors, where acos of the cosine does not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) >= 0.0f ? angle : -angle;
}

Vector3 Project(Vector3 v, Vector3 onNormal) {
    float lengthSquared = glm::dot(onNormal, onNormal);
    if (lengthSquared < kProjectEpsilon) return Vector3Zero();
    return onNormal * (glm::dot(v, onNormal) / lengthSquared);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    float lengthSquared = glm::dot(planeNormal, planeNormal);
    if (lengthSquared < kProjectEpsilon) return v;
    return v - planeNormal * (glm::dot(v, planeNormal) / lengthSquared);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float distance = glm::length(toTarget);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget * (maxDistanceDelta / distance);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
