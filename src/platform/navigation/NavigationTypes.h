#pragma once

// Registers the navigation component types for scene files. Safe to call more than once.
void RegisterNavigationTypes();
