/*
 * Plays the intro video if the store does not have it as watched, then hides it and stores the
 * flag.
 */
#include "state/Intro.h"

#include "platform/media/VideoPlayer.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "save/SavedKeys.h"

void Intro::Reflect(Reflector<Intro>& r) {
    r.Field("videoClip", &Intro::videoClip)
        .Method("LoadIntro", &Intro::LoadIntro)
        .Method("SaveIntro", &Intro::SaveIntro);
}

void Intro::OnCreate() {
    LoadIntro();
}

void Intro::LoadIntro() {
    // Read in OnCreate so that OnStart can decide; a store without the key gives "false", which
    // plays the video.
    hasWatched = Prefs().GetString(SavedKeys::kIntro, "false");
}

void Intro::SaveIntro() {
    Prefs().SetString(SavedKeys::kIntro, hasWatched);
}

void Intro::OnStart() {
    if (hasWatched == "false")
        StartRoutine(PlayIntro());
    else if (videoClip)
        videoClip->GetObject().SetActive(false);
}

Routine Intro::PlayIntro() {
    if (videoClip) {
        videoClip->GetObject().SetActive(true);
        videoClip->Play();
    }
    // A game that ends during this wait has stored nothing, so the next one plays the intro again.
    co_await Wait(38.1f);
    hasWatched = "true";
    if (videoClip) videoClip->GetObject().SetActive(false);
    SaveIntro();
}
