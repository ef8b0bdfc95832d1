#include "story/EndGame.h"

#include "audio/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "story/AfterTitles.h"

void EndGame::Reflect(Reflector<EndGame>& r) {
    r.Field("magicPickSound", &EndGame::magicPickSound)
        .Method("FadeToTitles", &EndGame::FadeToTitles);
}

void EndGame::FadeToTitles() {
    if (magicPickSound) {
        // The object goes inactive below, which would silence a sound that sits under it at
        // once: the sound moves out beside it and plays to its end, then removes itself.
        Transform& sound = magicPickSound->GetObject().GetTransform();
        if (&sound != &GetTransform() && sound.IsChildOf(GetTransform())) {
            sound.SetParent(GetTransform().Parent());
            magicPickSound->destroyWhenDone = true;
        }
        magicPickSound->Play();
    }
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(2);
    GetObject().SetActive(false);
    for (AfterTitles* titles : FindObjectsOfType<AfterTitles>(true))
        titles->GetObject().SetActive(true);
}
