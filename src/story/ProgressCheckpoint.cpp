/*
 * Passes a save request on to the collector, the player and each listed mushroom, holding no state
 * itself; the order value decides just whether the collector goes before or after the player.
 */
#include "story/ProgressCheckpoint.h"

#include "player/PlayerController.h"
#include "story/Mushroom.h"
#include "story/MushroomCollector.h"

void SaveProgressCheckpoint(PlayerController* player, MushroomCollector* collector,
                            const std::vector<Ref<Mushroom>>& listed, CheckpointOrder order) {
    if (order == CheckpointOrder::MushroomsFirst && collector) collector->SaveMushrooms();
    if (player) player->SavePosition();
    if (order == CheckpointOrder::PositionFirst && collector) collector->SaveMushrooms();
    for (const Ref<Mushroom>& m : listed)
        if (m) m->SavePresence();
}
