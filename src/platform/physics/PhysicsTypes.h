#pragma once

// Registers the physics component types for scene files. Safe to call more than once.
void RegisterPhysicsTypes();
