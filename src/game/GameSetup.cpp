#include "game/GameSetup.h"

#include "game/GameTypes.h"
#include "platform/Engine.h"

void SetUpGame(World& world) {
    RegisterGameTypes();
    InstallEngineSubsystems(world);
}
