/*
 * Turns the held keys into steering and thrust on the boat's body at each physics step. OnCreate
 * finds the body and the wake and records the motor's rest rotation, which PhysicsTick later hands
 * to TurnMotor; without a body or a Motor the step does nothing.
 */
#include "water/WaterBoat.h"

#include "platform/input/Input.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "water/BoatMotion.h"
#include "water/PhysicsHelper.h"

void WaterBoat::Reflect(Reflector<WaterBoat>& r) {
    r.Field("Motor", &WaterBoat::Motor)
        .Field("SteerPower", &WaterBoat::SteerPower)
        .Field("Power", &WaterBoat::Power)
        .Field("MaxSpeed", &WaterBoat::MaxSpeed)
        .Field("Drag", &WaterBoat::Drag);
}

void WaterBoat::OnCreate() {
    wake = GetObject().GetComponentInChildren<ParticleEffect>(true);
    rb = GetComponent<RigidBody>();
    if (Motor) StartRotation = Motor->LocalRotation();
}

void WaterBoat::PhysicsTick() {
    if (!rb || !Motor) return;
    const Transform& boat = GetTransform();
    // D is tested first, so it wins when both keys are held.
    const float steer = Input::GetKey(Key::D) ? -1.0f : (Input::GetKey(Key::A) ? 1.0f : 0.0f);
    BoatMotion::Steer(*rb, boat, *Motor, steer, SteerPower);

    const Vector3 forward = BoatMotion::Flat(boat.Forward());
    if (Input::GetKey(Key::W))
        PhysicsHelper::ApplyForceToReachVelocity(*rb, forward * MaxSpeed, Power, ForceMode::Force);
    // Held together with W this brakes: at 4 forward with MaxSpeed 10 and no drag, the pushes for
    // 6 and −14 add up to −8, times Power.
    if (Input::GetKey(Key::S))
        PhysicsHelper::ApplyForceToReachVelocity(*rb, forward * -MaxSpeed, Power, ForceMode::Force);

    BoatMotion::TurnMotor(boat, *Motor, StartRotation, steer);
    if (wake) BoatMotion::Wake(*wake, Input::GetKey(Key::W) || Input::GetKey(Key::S));
    BoatMotion::CorrectDrift(*rb, boat.Forward(), boat.Forward(), Drag);
}
