#include "game/GameSetup.h"

#include "dialogue/loading/DialogueCheck.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"

void SetUpGame(World& world) {
    RegisterGameTypes();
    COLLOQUY::RegisterDialogueChecks();
    InstallEngineSubsystems(world);
}
