/*
 * Pairs each story component class with a text name through one RegisterType call per class, all
 * in a single function that keeps no state. The component headers are included so that the
 * template is instantiated with complete types.
 */
#include "story/StoryTypes.h"

#include "platform/scene/Reflector.h"
#include "story/AfterTitles.h"
#include "story/BeastBehaviour.h"
#include "story/BurgerBehaviour.h"
#include "story/Destroyer.h"
#include "story/DialogueSwitch.h"
#include "story/DoorInteraction.h"
#include "story/EndGame.h"
#include "story/FoodActivator.h"
#include "story/LockUI.h"
#include "story/MenuExit.h"
#include "story/Mushroom.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"
#include "story/MushroomGame.h"
#include "story/RunOver.h"
#include "story/ShaiActivator.h"
#include "story/ShipScreamer.h"
#include "story/TVBehaviour.h"

void RegisterStoryTypes() {
    // The names are string literals, independent of the C++ identifiers: renaming a class leaves
    // its registered name unchanged until the string is edited too. A new story component needs
    // its own line in this function and its header above.
    RegisterType<MushroomCollector>("MushroomCollector");
    RegisterType<Mushroom>("Mushroom");
    RegisterType<ShaiActivator>("ShaiActivator");
    RegisterType<MushroomChecker>("MushroomChecker");
    RegisterType<MushroomGame>("MushroomGame");
    RegisterType<BeastBehaviour>("BeastBehaviour");
    RegisterType<DoorInteraction>("DoorInteraction");
    RegisterType<RunOver>("RunOver");
    RegisterType<LockUI>("LockUI");
    RegisterType<FoodActivator>("FoodActivator");
    RegisterType<BurgerBehaviour>("BurgerBehaviour");
    RegisterType<ShipScreamer>("ShipScreamer");
    RegisterType<Destroyer>("Destroyer");
    RegisterType<DialogueSwitch>("DialogueSwitch");
    RegisterType<TVBehaviour>("TVBehaviour");
    // The way out: the exit to the menu, the ending's pick and what follows the titles.
    RegisterType<MenuExit>("MenuExit");
    RegisterType<EndGame>("EndGame");
    RegisterType<AfterTitles>("AfterTitles");
}
