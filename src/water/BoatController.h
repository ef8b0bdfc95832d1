#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class ParticleEffect;
class RigidBody;

// The boat's motor, driven by four on-screen buttons that are held: thrust toward a wanted
// speed along `orientation`, a steering push at the motor, which turns visibly, the wake, and a
// correction that turns the hull's drift toward its heading. Runs only while enabled (the player
// sails); the hull floats by its WaterFloat either way.
//
// The devices that walk the player drive it too, so a desktop or gamepad player need not reach
// for the on-screen buttons: pushing the walk keys (W/S/A/D, the arrows) or the left stick
// forward, back or to a side counts as holding that button.
class BoatController : public Component {
public:
    Ref<Transform> motor;
    float speed = 0;
    float drag = 0;
    float power = 0;
    float steerPower = 200;
    Ref<Transform> orientation;
    Ref<RigidBody> rb;
    bool up = false, down = false, left = false, right = false;
    Quaternion StartRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Ref<ParticleEffect> wake;

    static void Reflect(Reflector<BoatController>& r);

    void ActivateUp(bool state) { up = state; }
    void ActivateDown(bool state) { down = state; }
    void ActivateLeft(bool state) { left = state; }
    void ActivateRight(bool state) { right = state; }

    // How far the left stick must lean to count as a button held (the keys lean all the way).
    static constexpr float kStickPush = 0.5f;

    static constexpr Phases kPhases = Phases::PhysicsTick;
    void PhysicsTick() { MoveBoat(); }
    void MoveBoat();

protected:
    void OnCreate() override;
};
