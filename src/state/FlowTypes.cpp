/*
 * Registers a fixed list of component classes, each under a string equal to its class name. The
 * template is given the class itself, which is why the header of each one is included above. The
 * function keeps no state of its own and only passes the pairs on.
 */
#include "state/FlowTypes.h"

#include "audio/BossMusicSwitcher.h"
#include "audio/CaveSoundDetector.h"
#include "audio/MusicManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundOnDestroy.h"
#include "platform/scene/Reflector.h"
#include "player/MoveCamera.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/TouchController.h"
#include "state/AfterTitles.h"
#include "state/EndGame.h"
#include "state/GIFController.h"
#include "state/Intro.h"
#include "state/Menu.h"
#include "state/MenuExit.h"
#include "state/TitleRoll.h"
#include "state/YT.h"
#include "story/Mushroom.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"
#include "story/ShaiActivator.h"

// A new component of these groups needs both its include and a line here. The advertisement, pause
// and settings components are not in this list, so calling this function does not register them.
void RegisterFlowTypes() {
    RegisterType<Menu>("Menu");
    RegisterType<YT>("YT");
    RegisterType<GIFController>("GIFController");
    RegisterType<Intro>("Intro");
    RegisterType<MusicManager>("MusicManager");
    RegisterType<PlayerController>("PlayerController");
    RegisterType<PlayerCamera>("PlayerCamera");
    RegisterType<MoveCamera>("MoveCamera");
    RegisterType<TouchController>("TouchController");
    RegisterType<MushroomCollector>("MushroomCollector");
    RegisterType<Mushroom>("Mushroom");
    RegisterType<ShaiActivator>("ShaiActivator");
    RegisterType<MushroomChecker>("MushroomChecker");
    RegisterType<MenuExit>("MenuExit");
    RegisterType<EndGame>("EndGame");
    RegisterType<AfterTitles>("AfterTitles");
    RegisterType<TitleRoll>("TitleRoll");
    RegisterType<SoundManager>("SoundManager");
    RegisterType<BossMusicSwitcher>("BossMusicSwitcher");
    RegisterType<CaveSoundDetector>("CaveSoundDetector");
    RegisterType<SoundOnDestroy>("SoundOnDestroy");
}
