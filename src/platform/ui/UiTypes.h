#pragma once

// Registers the widget component types for scene files (idempotent).
void RegisterUiTypes();
