#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class RigidBody;

// A simple floater for still water at a fixed height: each floater point below it is pushed up
// in proportion to its depth, and the body's drags switch between water and air.
class BuoyancyObject : public Component {
public:
    std::vector<Ref<Transform>> Floaters;
    float UnderWaterDrag = 3;
    float UnderWaterAngularDrag = 1;
    float AirDrag = 0;
    float AirAngularDrag = 0.05f;
    float FloatingPower = 15;
    float WaterHeight = 0;
    Ref<RigidBody> Rb;
    bool Underwater = false;
    int FloatersUnderWater = 0;

    static void Reflect(Reflector<BuoyancyObject>& r);
    void PhysicsTick();

private:
    void SwitchState(bool isUnderwater);
};
