/*
 * Copies the local rotation of `source` onto this object in each LateTick; without a source
 * nothing turns.
 */
#include "water/TurnsWith.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Transform.h"

void TurnsWith::Reflect(Reflector<TurnsWith>& r) {
    r.Field("source", &TurnsWith::source);
}

void TurnsWith::LateTick() {
    if (source) GetTransform().SetLocalRotation(source->LocalRotation());
}
