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
    // Starts walking the player to within `distance` of `point` on the ground plane, turning the
    // view towards it every frame on the way. False when the scene has no player.
    virtual bool WalkTo(glm::vec3 point, float distance) = 0;
    // Ends a walk at once (a teleport, a face or a joystick line of the script takes over).
    virtual void StopWalking() = 0;
};
