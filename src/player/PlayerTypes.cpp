#include "player/PlayerTypes.h"

#include "platform/scene/Reflector.h"
#include "player/MoveCamera.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/TouchController.h"

void RegisterPlayerTypes() {
    RegisterType<PlayerController>("PlayerController");
    RegisterType<PlayerCamera>("PlayerCamera");
    RegisterType<MoveCamera>("MoveCamera");
    RegisterType<TouchController>("TouchController");
}
