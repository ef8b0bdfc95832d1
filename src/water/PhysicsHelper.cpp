/*
 * Fits a plane to a set of points and pushes bodies toward a wanted velocity. GetNormal builds on
 * GetCenter; the functions keep no state between calls.
 */
#include "water/PhysicsHelper.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"
#include "platform/time/Time.h"

Vector3 PhysicsHelper::GetCenter(const std::vector<Vector3>& points) {
    Vector3 center = Vector3Zero();
    const float n = static_cast<float>(points.size());
    for (const Vector3& p : points) center += p / n;
    return center;
}

Vector3 PhysicsHelper::GetNormal(const std::vector<Vector3>& points) {
    if (points.size() < 3) return Vector3Up();
    const Vector3 c = GetCenter(points);
    float xx = 0, xy = 0, xz = 0, yy = 0, yz = 0, zz = 0;
    for (const Vector3& p : points) {
        const Vector3 r = p - c;
        xx += r.x * r.x;
        xy += r.x * r.y;
        xz += r.x * r.z;
        yy += r.y * r.y;
        yz += r.y * r.z;
        zz += r.z * r.z;
    }
    // The largest determinant picks the axis to solve for, which keeps the result away from a
    // near-zero divisor. For points at one height only detY can be non-zero, so the normal is
    // straight up.
    const float detX = yy * zz - yz * yz;
    const float detY = xx * zz - xz * xz;
    const float detZ = xx * yy - xy * xy;
    Vector3 n;
    if (detX > detY && detX > detZ)
        n = Vector3(detX, xz * yz - xy * zz, xy * yz - xz * yy);
    else if (detY > detZ)
        n = Vector3(xz * yz - xy * zz, detY, xy * xz - yz * xx);
    else
        n = Vector3(xy * yz - xz * yy, xy * xz - yz * xx, detZ);
    const float length = glm::length(n);
    return length > kNormalizeCutoff ? n / length : Vector3Zero();
}

void PhysicsHelper::ApplyForceToReachVelocity(RigidBody& rigidbody, Vector3 velocity, float force,
                                              ForceMode mode) {
    const float wanted = glm::length(velocity);
    if (force == 0 || wanted == 0) return;
    // Aims a little past the wanted speed to offset the drag: 10 with a drag of 1 becomes 10.2.
    velocity += Normalized(velocity) * (0.2f * rigidbody.Drag());
    const float limit = rigidbody.Mass() / Time::FixedDeltaTime();
    force = std::clamp(force, -limit, limit);
    const Vector3 v = rigidbody.Velocity();
    if (glm::length(v) == 0) {
        rigidbody.AddForce(velocity * force, mode);
        return;
    }
    // The motion already made along the wanted direction. Without drag, 10 wanted and 4 made
    // leaves a push for 6, and 12 made gives −2, a brake; sideways motion is not countered.
    const Vector3 along = Normalized(velocity) * (glm::dot(v, velocity) / glm::length(velocity));
    rigidbody.AddForce((velocity - along) * force, mode);
}
