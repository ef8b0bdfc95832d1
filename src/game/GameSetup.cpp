#include "game/GameSetup.h"

#include "dialogue/loading/DialogueCheck.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/runtime/ContentCheck.h"
#include "state/GameLinks.h"

void SetUpGame(World& world) {
    RegisterGameTypes();
    COLLOQUY::RegisterDialogueChecks();
    ContentCheck::AddFileKind("settings/links.json", CheckGameLinks);
    InstallEngineSubsystems(world);
}
