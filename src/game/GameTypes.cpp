#include "game/GameTypes.h"

#include "game/samples/Beacon.h"
#include "platform/Engine.h"
#include "platform/scene/Reflector.h"
#include "state/FlowTypes.h"

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterType<Beacon>("Beacon");
    RegisterFlowTypes();
}
