/*
 * Activates one object when a collider enters the volume, provided the sable object is active in
 * the hierarchy.
 */
#include "story/ShipScreamer.h"

#include "platform/core/Log.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

void ShipScreamer::Reflect(Reflector<ShipScreamer>& r) {
    r.Field("screamer", &ShipScreamer::screamer).Field("sable", &ShipScreamer::sable);
}

void ShipScreamer::OnVolumeEnter(Collider&) {
    if (!sable || !sable->ActiveInHierarchy() || !screamer) return;
    // Tested before activation, so entering again while the object is shown logs nothing.
    if (!screamer->ActiveSelf()) Log::Info("ShipScreamer: the scare shows");
    screamer->SetActive(true);
}
