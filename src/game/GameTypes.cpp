#include "game/GameTypes.h"

#include "audio/MusicTypes.h"
#include "dialogue/DialogueTypes.h"
#include "enemies/EnemyTypes.h"
#include "game/samples/Beacon.h"
#include "platform/Engine.h"
#include "platform/scene/Reflector.h"
#include "player/PlayerTypes.h"
#include "state/StateTypes.h"
#include "story/StoryTypes.h"
#include "water/WaterTypes.h"
#include "weapons/WeaponTypes.h"

// Each game folder registers its own types; the order here is the order of types within a frame
// phase (see docs/architecture.md).
void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterDialogueTypes();
    RegisterType<Beacon>("Beacon");
    RegisterStateTypes();
    RegisterMusicTypes();
    RegisterPlayerTypes();
    RegisterEnemyTypes();
    RegisterWaterTypes();
    RegisterStoryTypes();
    RegisterWeaponTypes();
}
