#include "audio/BossMusicSwitcher.h"

#include "audio/BossMusicDraw.h"
#include "audio/MusicManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void BossMusicSwitcher::Reflect(Reflector<BossMusicSwitcher>&) {}

void BossMusicSwitcher::OnStart() {
    music = FindObjectOfType<MusicManager>();
}

void BossMusicSwitcher::OnVolumeEnter(Collider& other) {
    Entered(other.GetObject());
}

void BossMusicSwitcher::Entered(const SceneObject& other) {
    if (!other.CompareTag("Player")) return;
    if (!music) return;
    // With one variant at a time this never holds; it keeps a manager driven from outside sane.
    if (music->IsPlaying(5) && music->IsPlaying(6)) {
        music->EnableMusic(0);
        return;
    }
    music->EnableMusic(DrawBossMusicVariant());
}
