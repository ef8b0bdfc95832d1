#pragma once

// Registers the dialogue system's component types for scene files, in their frame-phase order,
// after the widget and sound types they build on. Safe to call more than once.
void RegisterDialogueTypes();
