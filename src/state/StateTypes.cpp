/*
 * Binds each game-flow component class to the name it is registered under. RegisterStateTypes is a
 * flat run of independent calls, with no condition and no value passed between them. The name is a
 * plain string beside the template argument, so renaming a class leaves its registered name alone
 * until the string is edited too.
 */
#include "state/StateTypes.h"

#include "platform/scene/Reflector.h"
#include "state/AdsActivator.h"
#include "state/AdsInitializer.h"
#include "state/BannerAds.h"
#include "state/GIFController.h"
#include "state/GameSettings.h"
#include "state/InterstitialAds.h"
#include "state/Intro.h"
#include "state/Menu.h"
#include "state/PauseMenu.h"
#include "state/SaveDropdownValue.h"
#include "state/SetQuality.h"
#include "state/TitleRoll.h"
#include "state/YT.h"

void RegisterStateTypes() {
    RegisterType<Menu>("Menu");
    RegisterType<YT>("YT");
    RegisterType<GIFController>("GIFController");
    RegisterType<Intro>("Intro");
    RegisterType<TitleRoll>("TitleRoll");
    RegisterType<PauseMenu>("PauseMenu");
    RegisterType<GameSettings>("GameSettings");
    RegisterType<SetQuality>("SetQuality");
    RegisterType<SaveDropdownValue>("SaveDropdownValue");
    RegisterType<AdsInitializer>("AdsInitializer");
    RegisterType<BannerAds>("BannerAds");
    RegisterType<InterstitialAds>("InterstitialAds");
    RegisterType<AdsActivator>("AdsActivator");
}
