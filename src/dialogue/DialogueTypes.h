#pragma once

// Registers the dialogue system's component types for scene files, in their frame-phase order,
// after the engine types they build on (RegisterGameTypes calls both in turn). Safe to call
// more than once.
void RegisterDialogueTypes();
