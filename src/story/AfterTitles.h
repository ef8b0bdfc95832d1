#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class MenuExit;

// Sits inactive on the titles; once they have run it empties the saved state and leaves to the
// menu, so only the progress checkpoint survives the ending.
class AfterTitles : public Component {
public:
    Ref<MenuExit> menu;
    Ref<SceneObject> spawner;

    static void Reflect(Reflector<AfterTitles>& r);
    void OnTitlesOver();
};
