#pragma once

// Registers the sound component types for scene files (idempotent).
void RegisterAudioTypes();
