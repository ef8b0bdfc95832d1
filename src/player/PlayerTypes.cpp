/*
 * Ties eight player component classes to text names equal to their class names, all in one call. A
 * further component needs its header included here as well as its own line, because RegisterType
 * takes the class as template argument.
 */
#include "player/PlayerTypes.h"

#include "platform/scene/Reflector.h"
#include "player/LightSwitcher.h"
#include "player/MoveCamera.h"
#include "player/MoveForward.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "player/ThrowingTutorial.h"
#include "player/TouchController.h"

void RegisterPlayerTypes() {
    RegisterType<PlayerController>("PlayerController");
    RegisterType<PlayerCamera>("PlayerCamera");
    RegisterType<MoveCamera>("MoveCamera");
    RegisterType<TouchController>("TouchController");
    RegisterType<PlayerHealth>("PlayerHealth");
    RegisterType<LightSwitcher>("LightSwitcher");
    RegisterType<ThrowingTutorial>("ThrowingTutorial");
    RegisterType<MoveForward>("MoveForward");
}
