/*
 * Looks up the music manager once at start, then flips between variants 4 and 0 whenever an object
 * tagged Player enters the volume; leaving it changes nothing.
 */
#include "audio/CaveSoundDetector.h"

#include "audio/MusicManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void CaveSoundDetector::Reflect(Reflector<CaveSoundDetector>&) {}

void CaveSoundDetector::OnStart() {
    music = FindObjectOfType<MusicManager>();
}

void CaveSoundDetector::OnVolumeEnter(Collider& other) {
    Entered(other.GetObject());
}

void CaveSoundDetector::Entered(const SceneObject& other) {
    if (!other.CompareTag("Player") || !music) return;
    music->EnableMusic(music->IsPlaying(4) ? 0 : 4);
}
