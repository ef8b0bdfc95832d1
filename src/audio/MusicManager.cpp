/*
 * Keeps one music player across scenes and switches between its variants. An instance created
 * while the static `music` is unset claims it; a later one marks itself duplicate, so that its
 * OnStart stays silent if it still runs after Destroy was requested. EnableMusic leans on
 * IsPlaying, which also covers empty entries.
 */
#include "audio/MusicManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/RunEvents.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void MusicManager::Reflect(Reflector<MusicManager>& r) {
    r.Field("musicVariants", &MusicManager::musicVariants)
        .Method("EnableMusic", &MusicManager::EnableMusic);
}

void MusicManager::OnCreate() {
    if (music) {
        duplicate = true;
        Destroy(GetObject());
        return;
    }
    music = this;
    KeepAcrossScenes(GetObject());
}

void MusicManager::OnStart() {
    // A copy that is already on its way out must not start its own music over the first one's.
    if (duplicate) return;
    if (!musicVariants.empty() && musicVariants[0]) {
        musicVariants[0]->Play();
        RunEvents::Record("music", "start 0");
    }
}

bool MusicManager::IsPlaying(int index) const {
    if (index < 0 || index >= static_cast<int>(musicVariants.size())) return false;
    const Ref<AudioSource>& v = musicVariants[static_cast<size_t>(index)];
    return v && v->IsPlaying();
}

void MusicManager::EnableMusic(int musicIndex) {
    if (musicIndex < 0 || musicIndex >= static_cast<int>(musicVariants.size())) return;
    if (IsPlaying(musicIndex)) return;
    // Goes through the whole list because no current index is kept; a stop is recorded only for a
    // variant that was sounding.
    for (size_t i = 0; i < musicVariants.size(); ++i) {
        if (IsPlaying(static_cast<int>(i))) RunEvents::Record("music", "stop " + std::to_string(i));
        if (musicVariants[i]) musicVariants[i]->Stop();
    }
    // An empty entry passes the range check above, so choosing one leaves silence.
    if (const Ref<AudioSource>& chosen = musicVariants[static_cast<size_t>(musicIndex)]) {
        chosen->Play();
        RunEvents::Record("music", "start " + std::to_string(musicIndex));
    }
}
