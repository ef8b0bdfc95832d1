#include "platform/math/Quaternions.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"

namespace {

// Below this cosine of the pitch the yaw and roll axes coincide and only their sum is defined.
constexpr double kGimbalCosine = 1e-6;

// Below this sine two directions count as parallel when a look rotation is built.
constexpr float kParallelSine = 1e-6f;

float WrapDegrees(double degrees) {
    return Repeat(static_cast<float>(degrees), 360.0f);
}

Vector3 AnyPerpendicular(Vector3 unit) {
    Vector3 axis = glm::cross(unit, Vector3Right());
    if (glm::length(axis) < 0.1f) axis = glm::cross(unit, Vector3Up());
    return glm::normalize(axis);
}

}  // namespace

Quaternion EulerToQuaternion(Vector3 degrees) {
    Quaternion x = glm::angleAxis(glm::radians(degrees.x), Vector3Right());
    Quaternion y = glm::angleAxis(glm::radians(degrees.y), Vector3Up());
    Quaternion z = glm::angleAxis(glm::radians(degrees.z), Vector3Forward());
    return y * x * z;
}

Vector3 QuaternionToEuler(Quaternion rotation) {
    double w = rotation.w, x = rotation.x, y = rotation.y, z = rotation.z;
    double norm = std::sqrt(w * w + x * x + y * y + z * z);
    if (norm == 0.0) return Vector3Zero();
    w /= norm, x /= norm, y /= norm, z /= norm;

    // Entries of the rotation matrix R = Ry · Rx · Rz (row, column), which work out to
    // m12 = −sin(pitch), (m10, m11) = cos(pitch)·(sin roll, cos roll),
    // (m02, m22) = cos(pitch)·(sin yaw, cos yaw).
    double m00 = 1.0 - 2.0 * (y * y + z * z);
    double m02 = 2.0 * (x * z + w * y);
    double m10 = 2.0 * (x * y + w * z);
    double m11 = 1.0 - 2.0 * (x * x + z * z);
    double m12 = 2.0 * (y * z - w * x);
    double m20 = 2.0 * (x * z - w * y);
    double m22 = 1.0 - 2.0 * (x * x + y * y);

    double cosPitch = std::hypot(m10, m11);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch > kGimbalCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: with roll 0, (m00, −m20) = (cos yaw, sin yaw).
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return Vector3(WrapDegrees(glm::degrees(pitch)), WrapDegrees(glm::degrees(yaw)),
                   WrapDegrees(glm::degrees(roll)));
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 unit = Normalized(axis);
    if (unit == Vector3Zero()) return QuaternionIdentity();
    return glm::angleAxis(glm::radians(degrees), unit);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Normalized(from);
    Vector3 b = Normalized(to);
    if (a == Vector3Zero() || b == Vector3Zero()) return QuaternionIdentity();
    // The half-way quaternion (1 + cos θ, sin θ · axis) normalised. Its vector part is
    // perpendicular to a even when rounding makes it tiny, so only exact cancellation of both
    // parts, for opposite directions, needs a chosen axis.
    Vector3 cross = glm::cross(a, b);
    Quaternion q(1.0f + glm::dot(a, b), cross.x, cross.y, cross.z);
    float lengthSquared = glm::dot(q, q);
    if (lengthSquared < 1e-12f) return glm::angleAxis(glm::pi<float>(), AnyPerpendicular(a));
    return q / std::sqrt(lengthSquared);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3Zero()) return QuaternionIdentity();
    Vector3 right = glm::cross(Normalized(up), f);
    float sine = glm::length(right);
    if (sine < kParallelSine) return FromToRotation(Vector3Forward(), f);
    right /= sine;
    // Columns are where the rotation sends +X, +Y and +Z.
    glm::mat3 basis(right, glm::cross(f, right), f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = QuaternionAngle(from, to);
    if (angle == 0.0f) return to;
    float t = maxDegreesDelta / angle;
    if (t >= 1.0f) return to;
    return Slerp(from, to, t);
}

float QuaternionAngle(Quaternion a, Quaternion b) {
    Quaternion relative = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    float sine = glm::length(Vector3(relative.x, relative.y, relative.z));
    // atan2 of the half-angle keeps small angles exact, where acos of the dot product does not.
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(relative.w)));
}
