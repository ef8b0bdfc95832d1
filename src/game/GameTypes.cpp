#include "game/GameTypes.h"

#include "dialogue/DialogueTypes.h"
#include "game/samples/Beacon.h"
#include "platform/Engine.h"
#include "platform/scene/Reflector.h"
#include "state/FlowTypes.h"

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterDialogueTypes();
    RegisterType<Beacon>("Beacon");
    RegisterFlowTypes();
}
