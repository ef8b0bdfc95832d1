#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/time/Routine.h"

class Slider;

// The main menu: continue loads the island with a loading screen; new game wipes the saved state
// first and loads half a second later.
class Menu : public Component {
public:
    Ref<Slider> slider;
    Ref<SceneObject> loadingScreen;

    static void Reflect(Reflector<Menu>& r);
    void LoadGame();
    void LoadNewGame();

private:
    Routine LoadAsync();
};
