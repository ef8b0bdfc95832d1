#pragma once

// Registers the animation component types for scene files (idempotent).
void RegisterAnimationTypes();
