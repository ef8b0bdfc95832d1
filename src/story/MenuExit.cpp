/*
 * Leaves the island for the menu: restores the clock, brings back music 0, saves progress and
 * loads the menu scene.
 */
#include "story/MenuExit.h"

#include "audio/MusicManager.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"
#include "story/Mushroom.h"
#include "story/MushroomCollector.h"
#include "story/ProgressCheckpoint.h"

void MenuExit::Reflect(Reflector<MenuExit>& r) {
    r.Field("mushrooms", &MenuExit::mushrooms)
        .Field("player", &MenuExit::player)
        .Method("OnExit", &MenuExit::OnExit)
        .Method("SaveMushroomsPresence", &MenuExit::SaveMushroomsPresence);
}

void MenuExit::OnExit() {
    // The pause menu leaves the clock stopped; the menu must not start frozen.
    Time::SetTimeScale(1);
    if (MusicManager* music = FindObjectOfType<MusicManager>(); music && !music->IsPlaying(0))
        music->EnableMusic(0);
    // Saved before the load, while the player and the mushrooms of this scene are still there to
    // read. Without a player, both the player and the collector arguments are null.
    SaveProgressCheckpoint(player.Get(),
                           player ? player->GetComponent<MushroomCollector>() : nullptr, mushrooms,
                           CheckpointOrder::PositionFirst);
    World::Current().Scenes().LoadScene("Menu");
}

// Passes null for the player and the collector, so only the mushrooms are handed over.
void MenuExit::SaveMushroomsPresence() {
    SaveProgressCheckpoint(nullptr, nullptr, mushrooms, CheckpointOrder::PositionFirst);
}
