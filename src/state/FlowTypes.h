#pragma once

// Registers the component types of the game's flow, the player, music and sound, and mushrooms.
void RegisterFlowTypes();
