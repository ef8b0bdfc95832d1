#pragma once

// Registers the component types of the game's flow: menu, intro, exit, ending and titles.
void RegisterStateTypes();
