#pragma once

#include "platform/math/Vector.h"

class ParticleEffect;
class RigidBody;
class Transform;

// The steps both boat motors share.
namespace BoatMotion {

// Pushes sideways at the motor: steer −1 (left), 0 or +1 along the boat's right axis.
void Steer(RigidBody& rb, const Transform& boat, const Transform& motor, float steer, float power);

// The motor points 30° to the side it steers to, and straight when it does not steer.
void TurnMotor(const Transform& boat, Transform& motor, Quaternion startRotation, float steer);

// Plays the wake while the boat is driven and pauses it otherwise.
void Wake(ParticleEffect& wake, bool driven);

// Bends a velocity that drifts to one side of `heading` back toward the boat's own forward
// axis, by `drag` of the angle between them.
void CorrectDrift(RigidBody& rb, Vector3 heading, Vector3 boatForward, float drag);

// A direction with its vertical part removed (not renormalised).
Vector3 Flat(Vector3 v);

}  // namespace BoatMotion
