/*
 * Asks for an advertisement when an object tagged Player enters the volume, with the pause menu's
 * pause and resume around the request.
 */
#include "state/AdsActivator.h"

#include "platform/physics/Collider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "state/InterstitialAds.h"
#include "state/PauseMenu.h"

void AdsActivator::Reflect(Reflector<AdsActivator>& r) {
    r.Field("ads", &AdsActivator::ads).Field("pause", &AdsActivator::pause);
}

void AdsActivator::OnVolumeEnter(Collider& other) {
    Entered(other.GetObject());
}

void AdsActivator::Entered(const SceneObject& other) {
    if (!other.CompareTag("Player") || alreadyWatched) return;
    // Set before the show, so another entry cannot ask twice; it is not reflected and starts false
    // with each new component.
    alreadyWatched = true;
    if (pause) pause->OnPause();
    if (ads) ads->ShowAd();
    if (pause) pause->OnResume();
}
