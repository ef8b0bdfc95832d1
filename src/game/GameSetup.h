#pragma once

class World;

// Everything a fresh world needs to run the game: the engine's and the game's types (registered
// once per process) and the engine's subsystems.
void SetUpGame(World& world);
