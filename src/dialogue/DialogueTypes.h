#pragma once

// Registers the dialogue system's component types for scene files, in their frame-phase order.
// Safe to call more than once.
void RegisterDialogueTypes();
