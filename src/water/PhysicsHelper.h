#pragma once

#include <vector>

#include "platform/math/Vector.h"
#include "platform/physics/ForceMode.h"

class RigidBody;

// Shared physics functions of the floating bodies and the boat motors.
class PhysicsHelper {
public:
    // The mean of the points (each divided before it is added); zero for none.
    static Vector3 GetCenter(const std::vector<Vector3>& points);
    // The unit normal of the least-squares plane through the points, on the side of the axis
    // it is solved for: straight up for fewer than three points, zero when the points do not
    // span a plane.
    static Vector3 GetNormal(const std::vector<Vector3>& points);
    // Pushes the body with `force` toward moving at `velocity`: only the part of the wanted
    // velocity the body's motion lacks is pushed for, and a body that goes faster along it is
    // braked. The force is held within ± mass / physics step.
    static void ApplyForceToReachVelocity(RigidBody& rigidbody, Vector3 velocity, float force,
                                          ForceMode mode = ForceMode::Force);
};
