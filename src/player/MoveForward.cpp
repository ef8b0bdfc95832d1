/*
 * Moves the object along its own z axis, scaled by frame time: speed 6 over 0.5 s gives 3 units.
 */
#include "player/MoveForward.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

void MoveForward::Reflect(Reflector<MoveForward>& r) {
    r.Field("speed", &MoveForward::speed);
}

void MoveForward::Tick() {
    GetTransform().Translate({0, 0, speed * Time::DeltaTime()}, Space::Self);
}
