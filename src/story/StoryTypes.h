#pragma once

// Registers the component types of mushrooms and the story's triggers.
void RegisterStoryTypes();
