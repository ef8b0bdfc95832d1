#pragma once

class World;

// Registers the engine layer's component types, in the fixed order that orders frame phases.
void RegisterEngineTypes();
// Adds the engine's subsystems (physics, navigation, animation, audio, widgets, ...) to a world.
void InstallEngineSubsystems(World& world);
