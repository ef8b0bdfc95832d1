#pragma once

// Registers the component types of music and sound cues.
void RegisterMusicTypes();
