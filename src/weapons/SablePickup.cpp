/*
 * Hands the sabre and its button to the player on touch, then destroys itself. The stored "Sable"
 * preference decides at start whether the pickup shows at all.
 */
#include "weapons/SablePickup.h"

#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "player/PlayerController.h"

void SablePickup::Reflect(Reflector<SablePickup>& r) {
    r.Field("sable", &SablePickup::sable)
        .Field("sableButton", &SablePickup::sableButton)
        .Field("sound", &SablePickup::sound);
}

void SablePickup::OnStart() {
    // The flag is stored as text, and a missing key counts as "false", so a new game shows the
    // pickup.
    if (Prefs().GetString("Sable", "false") == "true") GetObject().SetActive(false);
}

void SablePickup::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    // Destroy does not take effect at once, so a second player collider entering meanwhile would
    // otherwise repeat the sound and the save.
    if (World::Current().IsDestroyPending(GetObject())) return;
    PlayerController* player = other.GetObject().Root().GetComponent<PlayerController>();
    // A pickup placed from a template cannot point into the scene; the player knows its sabre.
    if (player && !sable) sable = player->sable;
    if (player && !sableButton) sableButton = player->sableButton;
    if (sable) sable->SetActive(true);
    if (sableButton) sableButton->SetActive(true);
    if (sound) Clone(sound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    if (player) {
        // Set before SavePosition, so that the save can already include the sabre.
        player->hasSable = "true";
        player->SavePosition();
    }
    Destroy(GetObject());
}
