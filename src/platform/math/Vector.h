#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Color.h"

// The engine's math types are GLM's. GLM's default constructors leave the components
// uninitialised, so always construct vectors and quaternions with values.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// World axes: +X right, +Y up, +Z forward.
constexpr Vector3 Vector3Zero() {
    return Vector3(0.0f, 0.0f, 0.0f);
}
constexpr Vector3 Vector3One() {
    return Vector3(1.0f, 1.0f, 1.0f);
}
constexpr Vector3 Vector3Right() {
    return Vector3(1.0f, 0.0f, 0.0f);
}
constexpr Vector3 Vector3Left() {
    return Vector3(-1.0f, 0.0f, 0.0f);
}
constexpr Vector3 Vector3Up() {
    return Vector3(0.0f, 1.0f, 0.0f);
}
constexpr Vector3 Vector3Down() {
    return Vector3(0.0f, -1.0f, 0.0f);
}
constexpr Vector3 Vector3Forward() {
    return Vector3(0.0f, 0.0f, 1.0f);
}
constexpr Vector3 Vector3Back() {
    return Vector3(0.0f, 0.0f, -1.0f);
}

// Lengths at or below this count as zero when a direction is taken.
constexpr float kNormalizeCutoff = 0.00001f;

// The unit vector along v, or zero when v is no longer than kNormalizeCutoff.
Vector2 Normalized(Vector2 v);
Vector3 Normalized(Vector3 v);

float Distance(Vector2 a, Vector2 b);
float Distance(Vector3 a, Vector3 b);

// The unsigned angle between a and b in degrees, 0 … 180; 0 when the product of their lengths
// is below 1e-15.
float Angle(Vector3 a, Vector3 b);

// Angle(from, to) with the sign of dot(axis, cross(from, to)); a zero triple product counts as
// positive.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

// v projected onto the line of onNormal (which need not be unit length); zero when onNormal is
// (nearly) zero.
Vector3 Project(Vector3 v, Vector3 onNormal);

// v with its component along planeNormal removed (planeNormal need not be unit length); v itself
// when planeNormal is (nearly) zero.
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);

// Moves current in a straight line towards target by at most maxDistanceDelta, never past it.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

// Linear interpolation with t clamped to 0 … 1.
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
