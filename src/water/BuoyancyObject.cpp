/*
 * Keeps a body afloat by pushing it up, each physics step, at the points that lie under a fixed
 * water height. PhysicsTick counts those points afresh, while Underwater carries over between
 * steps so that SwitchState sets the drags only on a crossing.
 */
#include "water/BuoyancyObject.h"

#include <cmath>

#include "platform/math/Vector.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Transform.h"

void BuoyancyObject::Reflect(Reflector<BuoyancyObject>& r) {
    r.Field("Floaters", &BuoyancyObject::Floaters)
        .Field("UnderWaterDrag", &BuoyancyObject::UnderWaterDrag)
        .Field("UnderWaterAngularDrag", &BuoyancyObject::UnderWaterAngularDrag)
        .Field("AirDrag", &BuoyancyObject::AirDrag)
        .Field("AirAngularDrag", &BuoyancyObject::AirAngularDrag)
        .Field("FloatingPower", &BuoyancyObject::FloatingPower)
        .Field("WaterHeight", &BuoyancyObject::WaterHeight)
        .Field("Rb", &BuoyancyObject::Rb);
}

void BuoyancyObject::PhysicsTick() {
    if (!Rb) return;
    FloatersUnderWater = 0;
    for (const Ref<Transform>& floater : Floaters) {
        if (!floater) return;
        const Vector3 at = floater->Position();
        // Negative under the surface: with WaterHeight 0 and FloatingPower 15, a floater at y = −2
        // is pushed up with 30.
        const float depth = at.y - WaterHeight;
        if (depth >= 0) continue;
        Rb->AddForceAtPosition(Vector3Up() * FloatingPower * std::abs(depth), at, ForceMode::Force);
        ++FloatersUnderWater;
        // The first floater under water is enough for the water drags; the air drags return only
        // after a step that finds none.
        if (!Underwater) {
            Underwater = true;
            SwitchState(true);
        }
    }
    if (Underwater && FloatersUnderWater == 0) {
        Underwater = false;
        SwitchState(false);
    }
}

void BuoyancyObject::SwitchState(bool isUnderwater) {
    Rb->SetDrag(isUnderwater ? UnderWaterDrag : AirDrag);
    Rb->SetAngularDrag(isUnderwater ? UnderWaterAngularDrag : AirAngularDrag);
}
