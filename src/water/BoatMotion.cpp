#include "water/BoatMotion.h"

#include "platform/math/Quaternions.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"

namespace BoatMotion {

void Steer(RigidBody& rb, const Transform& boat, const Transform& motor, float steer, float power) {
    rb.AddForceAtPosition(boat.Right() * (steer * power / 100.0f), motor.Position(),
                          ForceMode::Force);
}

void TurnMotor(const Transform& boat, Transform& motor, Quaternion startRotation, float steer) {
    motor.SetRotation(boat.Rotation() * startRotation * AngleAxis(steer * 30.0f, Vector3Up()));
}

void Wake(ParticleEffect& wake, bool driven) {
    if (driven)
        wake.Play();
    else
        wake.Pause();
}

void CorrectDrift(RigidBody& rb, Vector3 heading, Vector3 boatForward, float drag) {
    const Vector3 v = rb.Velocity();
    // Only a velocity to one side of the heading is bent; on the other side the target is the
    // zero vector, the angle 0 and the velocity stays as it is.
    const float k = heading.z * v.x - heading.x * v.z < 0 ? 1.0f : 0.0f;
    const float angle = SignedAngle(v, boatForward * k, Vector3Up());
    rb.SetVelocity(AngleAxis(angle * drag, Vector3Up()) * v);
}

Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace BoatMotion
