/*
 * Requests the delayed destruction once at start, so no countdown is kept here.
 */
#include "story/Destroyer.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void Destroyer::Reflect(Reflector<Destroyer>& r) {
    r.Field("lifetime", &Destroyer::lifetime);
}

void Destroyer::OnStart() {
    Destroy(GetObject(), lifetime);
}
