#pragma once

#include <vector>

#include "platform/core/Ref.h"

class Mushroom;
class MushroomCollector;
class PlayerController;

// Which of the player and the collector writes first: the exit saves the position first, the
// gate the mushrooms (the store sees the writes in that order).
enum class CheckpointOrder { PositionFirst, MushroomsFirst };

// The progress checkpoint, written where the island is left and at the mushroom gate: the
// player's position, the collector's count and picked mushrooms, then whether each listed
// mushroom is still there. A missing player or collector is skipped.
void SaveProgressCheckpoint(PlayerController* player, MushroomCollector* collector,
                            const std::vector<Ref<Mushroom>>& listed, CheckpointOrder order);
