#include "game/GameTypes.h"

#include "game/samples/Beacon.h"
#include "platform/Engine.h"
#include "platform/scene/Reflector.h"

void RegisterGameTypes() {
    RegisterEngineTypes();
    RegisterType<Beacon>("Beacon");
}
