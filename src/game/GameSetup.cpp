/*
 * Registers the types and content checks first, then gives the world its engine subsystems and,
 * last, the avatar that input scripts drive.
 */
#include "game/GameSetup.h"

#include <memory>

#include "dialogue/loading/DialogueCheck.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/runtime/ContentCheck.h"
#include "platform/scene/World.h"
#include "player/PlayerScriptAvatar.h"
#include "state/GameLinks.h"

void SetUpGame(World& world) {
    RegisterGameTypes();
    COLLOQUY::RegisterDialogueChecks();
    ContentCheck::AddFileKind("settings/links.json", CheckGameLinks);
    InstallEngineSubsystems(world);
    // An input script's bot lines move the island's player.
    world.AddSubsystem(std::make_unique<PlayerScriptAvatar>());
}
