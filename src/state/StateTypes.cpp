#include "state/StateTypes.h"

#include "platform/scene/Reflector.h"
#include "state/AfterTitles.h"
#include "state/EndGame.h"
#include "state/GIFController.h"
#include "state/Intro.h"
#include "state/Menu.h"
#include "state/MenuExit.h"
#include "state/TitleRoll.h"
#include "state/YT.h"

void RegisterStateTypes() {
    RegisterType<Menu>("Menu");
    RegisterType<YT>("YT");
    RegisterType<GIFController>("GIFController");
    RegisterType<Intro>("Intro");
    RegisterType<MenuExit>("MenuExit");
    RegisterType<EndGame>("EndGame");
    RegisterType<AfterTitles>("AfterTitles");
    RegisterType<TitleRoll>("TitleRoll");
}
