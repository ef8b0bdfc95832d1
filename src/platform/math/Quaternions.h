#pragma once

#include "platform/math/Vector.h"

// Rotation helpers. Angles are in degrees. Euler angles (x, y, z) are applied about the world
// axes z first, then x, then y: EulerToQuaternion(e) = qY · qX · qZ, so yaw is outermost.
// GLM's rotation formulas are used unchanged with +X right, +Y up, +Z forward: +90 about Y turns
// forward into right, and a positive X angle pitches forward down. Combine rotations with
// operator* (a · b applies b first) and rotate vectors with rotation * vector.

// No rotation. (GLM's own constructor takes w first: Quaternion(w, x, y, z).)
inline Quaternion QuaternionIdentity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

Quaternion EulerToQuaternion(Vector3 degrees);

// Euler angles of a rotation, each in [0, 360), with the pitch in [0, 90] or [270, 360).
// At a pitch of ±90 the roll is folded into the yaw and returned as 0.
Vector3 QuaternionToEuler(Quaternion rotation);

// A rotation by degrees about axis (any length); the identity for a (nearly) zero axis.
Quaternion AngleAxis(float degrees, Vector3 axis);

// The shortest rotation turning the direction of from into the direction of to; the identity
// when either is (nearly) zero. Opposite directions turn half a circle about an axis
// perpendicular to from.
Quaternion FromToRotation(Vector3 from, Vector3 to);

// The rotation whose forward axis points along forward and whose up axis lies in the plane of
// forward and up, on up's side. A (nearly) zero forward gives the identity; a forward parallel to
// up gives FromToRotation(+Z, forward), a pure pitch.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3Up());

// The shortest-path spherical interpolation, t clamped to 0 … 1.
Quaternion Slerp(Quaternion a, Quaternion b, float t);

// from turned towards to by at most maxDegreesDelta (a negative value does not turn away).
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

// The angle of the smallest rotation taking a to b, 0 … 180.
float QuaternionAngle(Quaternion a, Quaternion b);
