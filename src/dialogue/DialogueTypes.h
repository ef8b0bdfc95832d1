#pragma once

// Registers the dialogue system's component types for scene files, in their frame-phase order,
// after the engine types they build on. Safe to call more than once.
void RegisterDialogueTypes();
