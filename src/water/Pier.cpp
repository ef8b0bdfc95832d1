/*
 * Tells the boat switch when the player is at this pier, and keeps across runs whether the pier is
 * still there. OnStart loads the presence and SavePresence stores it, and both finish in
 * CheckPresence, which applies it to the object and the button.
 */
#include "water/Pier.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "water/BoatSwitch.h"

void Pier::Reflect(Reflector<Pier>& r) {
    r.Field("boat", &Pier::boat)
        .Field("pierPos", &Pier::pierPos)
        .Field("presence", &Pier::presence)
        .Method("SavePresence", &Pier::SavePresence)
        .Method("CheckPresence", &Pier::CheckPresence);
}

std::string Pier::Key() const {
    return "Pier" + GetObject().Name();
}

void Pier::OnStart() {
    // A pier with nothing stored yet counts as present.
    presence = Prefs().GetString(Key(), "true");
    CheckPresence();
}

void Pier::SavePresence() {
    Prefs().SetString(Key(), presence);
    CheckPresence();
}

void Pier::CheckPresence() {
    // Any text other than "false" and "true" changes nothing.
    if (presence == "false") {
        if (boat) {
            boat->pierIsNear = false;
            if (SceneObject* button = boat->BoardingButton()) button->SetActive(false);
        }
        GetObject().SetActive(false);
    } else if (presence == "true") {
        GetObject().SetActive(true);
    }
}

void Pier::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player") || !boat) return;
    // Set on entry and not cleared on exit, so during a ride it still holds the last pier reached
    // until another is entered.
    boat->pierPos = pierPos;
    boat->pierIsNear = true;
    if (SceneObject* button = boat->BoardingButton()) button->SetActive(true);
    Log::Info("Pier '" + GetObject().Name() + "': the player is at the pier");
}

void Pier::OnVolumeExit(Collider& other) {
    if (!other.GetObject().CompareTag("Player") || !boat) return;
    boat->pierIsNear = false;
    if (SceneObject* button = boat->BoardingButton()) button->SetActive(false);
    Log::Info("Pier '" + GetObject().Name() + "': the player has left the pier");
}
