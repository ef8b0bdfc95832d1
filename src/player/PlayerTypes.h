#pragma once

// Registers the component types of the player: movement, look and camera follow.
void RegisterPlayerTypes();
