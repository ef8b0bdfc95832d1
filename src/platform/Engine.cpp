#include "platform/Engine.h"

#include "platform/scene/World.h"

void RegisterEngineTypes() {}

void InstallEngineSubsystems(World& /*world*/) {}
