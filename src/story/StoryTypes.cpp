#include "story/StoryTypes.h"

#include "platform/scene/Reflector.h"
#include "story/Mushroom.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"
#include "story/ShaiActivator.h"

void RegisterStoryTypes() {
    RegisterType<MushroomCollector>("MushroomCollector");
    RegisterType<Mushroom>("Mushroom");
    RegisterType<ShaiActivator>("ShaiActivator");
    RegisterType<MushroomChecker>("MushroomChecker");
}
