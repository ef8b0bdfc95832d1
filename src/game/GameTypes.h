#pragma once

// Registers every component type of the game (after the engine layer's own types), in the
// fixed order that decides the order of components within a frame phase.
void RegisterGameTypes();
