#include "audio/BossMusicSwitcher.h"

#include "audio/BossMusicDraw.h"
#include "audio/MusicManager.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void BossMusicSwitcher::Reflect(Reflector<BossMusicSwitcher>&) {}

void BossMusicSwitcher::OnStart() {
    music = FindObjectOfType<MusicManager>();
}

void BossMusicSwitcher::Entered(const SceneObject& other) {
    if (!other.CompareTag("Player")) return;
    if (!music) return;
    music->EnableMusic(DrawBossMusicVariant());
}
