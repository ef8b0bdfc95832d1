/*
 * Ends the game's play: sounds the pickup, changes the music, hides its own object and brings up
 * the titles.
 */
#include "state/EndGame.h"

#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "state/AfterTitles.h"

void EndGame::Reflect(Reflector<EndGame>& r) {
    r.Field("magicPickSound", &EndGame::magicPickSound)
        .Method("FadeToTitles", &EndGame::FadeToTitles);
}

void EndGame::FadeToTitles() {
    if (magicPickSound) magicPickSound->Play();
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(2);
    GetObject().SetActive(false);
    // The true takes in inactive objects too, without which titles still switched off would not be
    // found.
    for (AfterTitles* titles : FindObjectsOfType<AfterTitles>(true))
        titles->GetObject().SetActive(true);
}
