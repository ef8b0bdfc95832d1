#include "story/ShaiActivator.h"

#include "audio/BossMusicDraw.h"
#include "audio/MusicManager.h"
#include "enemies/Shailushay.h"
#include "platform/core/Log.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void ShaiActivator::Reflect(Reflector<ShaiActivator>& r) {
    r.Field("shaiBoss", &ShaiActivator::shaiBoss)
        .Field("gate", &ShaiActivator::gate)
        .Method("OnPick", &ShaiActivator::OnPick);
}

void ShaiActivator::OnStart() {
    music = FindObjectOfType<MusicManager>();
}

void ShaiActivator::OnPick() {
    // A mushroom cloned from a template (the one the first boss leaves) cannot point at scene
    // objects: it takes the boss and gate of an activator the scene wires, or else wakes the boss
    // that sleeps in the scene.
    for (ShaiActivator* wired : FindObjectsOfType<ShaiActivator>(true)) {
        if (wired == this) continue;
        if (!shaiBoss) shaiBoss = wired->shaiBoss;
        if (!gate) gate = wired->gate;
    }
    if (!shaiBoss)
        if (Shailushay* boss = FindObjectOfType<Shailushay>(true)) shaiBoss = &boss->GetObject();
    if (shaiBoss) shaiBoss->SetActive(true);
    if (gate) gate->SetActive(true);
    if (!music) return;
    // Only one variant plays at a time, so this guard holds only for a manager driven from outside.
    if (music->IsPlaying(5) && music->IsPlaying(6)) {
        music->EnableMusic(0);
        return;
    }
    Log::Info("GRIM");
    music->EnableMusic(DrawBossMusicVariant());
}
