#pragma once

// Registers the camera, renderer and effect component types for scene files (idempotent).
void RegisterGraphicsTypes();
