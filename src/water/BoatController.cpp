/*
 * Turns held buttons and the move stick into forces on a boat at each physics tick. MoveBoat
 * merges both inputs into throttle and steering, pushes at the motor, drives toward a target
 * velocity, matches the motor's angle and the wake to the input, and corrects drift last.
 */
#include "water/BoatController.h"

#include "platform/input/Input.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "water/BoatMotion.h"
#include "water/PhysicsHelper.h"

void BoatController::Reflect(Reflector<BoatController>& r) {
    r.Field("motor", &BoatController::motor)
        .Field("speed", &BoatController::speed)
        .Field("drag", &BoatController::drag)
        .Field("power", &BoatController::power)
        .Field("steerPower", &BoatController::steerPower)
        .Field("orientation", &BoatController::orientation)
        .Method("ActivateUp", &BoatController::ActivateUp)
        .Method("ActivateDown", &BoatController::ActivateDown)
        .Method("ActivateLeft", &BoatController::ActivateLeft)
        .Method("ActivateRight", &BoatController::ActivateRight);
}

void BoatController::OnCreate() {
    wake = GetObject().GetComponentInChildren<ParticleEffect>(true);
    rb = GetComponent<RigidBody>();
    // Kept as the motor's rest pose, from which TurnMotor computes each angle afresh, so turns do
    // not add up.
    if (motor) StartRotation = motor->LocalRotation();
}

void BoatController::MoveBoat() {
    if (!rb || !motor || !orientation) return;
    const Transform& boat = GetTransform();
    const Vector2 push = Input::MoveStick();
    // A stick at exactly 0.5 counts as held. With opposite inputs together, ahead wins over back
    // and left over right.
    const bool ahead = up || push.y >= kStickPush, back = down || push.y <= -kStickPush;
    const bool toLeft = left || push.x <= -kStickPush, toRight = right || push.x >= kStickPush;
    const float steer = toLeft ? -1.0f : (toRight ? 1.0f : 0.0f);
    // With the default steerPower of 200, a full steer pushes with 1 * 200 / 100 = 2.
    BoatMotion::Steer(*rb, boat, *motor, steer, steerPower);

    const Vector3 forward = BoatMotion::Flat(orientation->Forward());
    if (ahead)
        PhysicsHelper::ApplyForceToReachVelocity(*rb, forward * speed, power, ForceMode::Force);
    else if (back)
        PhysicsHelper::ApplyForceToReachVelocity(*rb, forward * -speed, power, ForceMode::Force);

    BoatMotion::TurnMotor(boat, *motor, StartRotation, steer);
    // The wake follows the throttle, whichever device holds it: a button, a key or the stick.
    if (wake) BoatMotion::Wake(*wake, ahead || back);
    // Runs without throttle too, so a coasting boat is also corrected.
    BoatMotion::CorrectDrift(*rb, orientation->Forward(), boat.Forward(), drag);
}
