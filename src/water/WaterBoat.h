#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class ParticleEffect;
class RigidBody;

// A boat motor driven from the keyboard: W and S drive forward and back (both may act in one
// step), D and A steer.
class WaterBoat : public Component {
public:
    Ref<Transform> Motor;
    float SteerPower = 500;
    float Power = 5;
    float MaxSpeed = 10;
    float Drag = 0.1f;
    Ref<RigidBody> rb;
    Quaternion StartRotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Ref<ParticleEffect> wake;

    static void Reflect(Reflector<WaterBoat>& r);
    void PhysicsTick();

protected:
    void OnCreate() override;
};
