/*
 * Keeps one pickable object's collected state as a string, "yes" once picked, and hides the object
 * when the string says so. On start the stored value is read back and applied, so an object stored
 * as picked disappears again. Collecting changes the string in memory, plays the sound and
 * notifies the activator of a final mushroom.
 */
#include "story/Mushroom.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "save/SavedKeys.h"
#include "story/ShaiActivator.h"

void Mushroom::Reflect(Reflector<Mushroom>& r) {
    r.Field("pickSound", &Mushroom::pickSound)
        .Field("count", &Mushroom::count, kNonNegative)
        .Field("isPile", &Mushroom::isPile)
        .Field("isFinalMushroom", &Mushroom::isFinalMushroom)
        .Method("OnCollect", &Mushroom::OnCollect)
        .Method("SavePresence", &Mushroom::SavePresence)
        .Method("LoadPresence", &Mushroom::LoadPresence)
        .Method("CheckPresence", &Mushroom::CheckPresence);
}

// The object's name is the identity in the store: objects sharing a name share one state, and a
// renamed object no longer finds its old one.
std::string Mushroom::Key() const {
    return SavedKeys::Collected(GetObject().Name());
}

void Mushroom::OnStart() {
    // The final mushroom is a fresh clone each fight, whatever an earlier run stored for it.
    if (!isFinalMushroom) LoadPresence();
}

void Mushroom::LoadPresence() {
    isCollected = Prefs().GetString(Key());
    CheckPresence();
    // A continued game shows in the trace which mushrooms it left out.
    if (!GetObject().ActiveSelf())
        Log::Info("Mushroom '" + GetObject().Name() + "': taken before, not shown");
}

void Mushroom::CheckPresence() {
    if (isCollected == "yes") GetObject().SetActive(false);
}

void Mushroom::SavePresence() {
    Prefs().SetString(Key(), isCollected);
}

void Mushroom::OnCollect() {
    isCollected = "yes";
    if (pickSound) Clone(pickSound, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    if (isFinalMushroom)
        if (ShaiActivator* activator = GetComponent<ShaiActivator>()) activator->OnPick();
    // A pile is stored at once; anything else stays in memory until SavePresence is called, as
    // SaveProgressCheckpoint does.
    if (isPile) SavePresence();
    GetObject().SetActive(false);
}
