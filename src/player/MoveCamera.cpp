/*
 * Copies the position of cameraPosition to this object, leaving its rotation alone. Three phase
 * hooks all lead to ApplyMovement, but currentMode lets just one of them through, so the copy
 * happens in a single phase.
 */
#include "player/MoveCamera.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Transform.h"

void MoveCamera::Reflect(Reflector<MoveCamera>& r) {
    r.Field("cameraPosition", &MoveCamera::cameraPosition)
        .Field("currentMode", &MoveCamera::currentMode);
}

void MoveCamera::Tick() {
    if (currentMode == UpdateMode::EveryFrame) ApplyMovement();
}

void MoveCamera::LateTick() {
    if (currentMode == UpdateMode::AfterFrame) ApplyMovement();
}

void MoveCamera::PhysicsTick() {
    if (currentMode == UpdateMode::PhysicsStep) ApplyMovement();
}

void MoveCamera::ApplyMovement() {
    if (cameraPosition) GetTransform().SetPosition(cameraPosition->Position());
}
