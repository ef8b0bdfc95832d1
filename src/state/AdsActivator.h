#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class InterstitialAds;
class PauseMenu;

// A volume that shows the full-screen advertisement the first time the player walks in during a
// visit to the island. The game pauses only for the instant of asking; the service shows the
// advertisement over a running game.
class AdsActivator : public Component {
public:
    Ref<InterstitialAds> ads;
    Ref<PauseMenu> pause;
    bool alreadyWatched = false;

    static void Reflect(Reflector<AdsActivator>& r);
    void OnVolumeEnter(Collider& other) override;
    void Entered(const SceneObject& other);
};
