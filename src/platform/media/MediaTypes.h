#pragma once

// Registers the video component types for scene files (idempotent).
void RegisterMediaTypes();
