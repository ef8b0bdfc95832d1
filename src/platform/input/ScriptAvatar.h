#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Subsystem.h"

// The player as an input script's `teleport` and `face` lines move it. The engine does not know
// which of the game's components make up the player, so the game adds one of these to its world.
class ScriptAvatar : public Subsystem {
public:
    // Puts the player's body at `position`, at rest. False when the scene has no player.
    virtual bool PlaceAt(glm::vec3 position) = 0;
    // Turns the player's view (and with it the way the stick walks) to look at `point`. False
    // when the scene has no player.
    virtual bool LookAt(glm::vec3 point) = 0;
};
