/*
 * Switches on the sparks weapon and its button when the player touches the pickup, then destroys
 * the pickup.
 */
#include "weapons/SparksPickup.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void SparksPickup::Reflect(Reflector<SparksPickup>& r) {
    r.Field("weapon", &SparksPickup::weapon)
        .Field("weaponButton", &SparksPickup::weaponButton)
        .Field("sound", &SparksPickup::sound);
}

void SparksPickup::OnVolumeEnter(Collider& other) {
    // The tag is read from the root, so a collider on any child of the player counts.
    if (!other.GetObject().Root().CompareTag("Player")) return;
    // A second collider entering before the pickup is gone must not play the sound again.
    if (World::Current().IsDestroyPending(GetObject())) return;
    if (weapon) weapon->SetActive(true);
    if (weaponButton) weaponButton->SetActive(true);
    if (sound) Clone(sound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Log::Info("SparksPickup: the player takes the sparks weapon");
    Destroy(GetObject());
}
