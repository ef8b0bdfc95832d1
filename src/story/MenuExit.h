#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Mushroom;
class PlayerController;

// The way from the island back to the main menu: saves the progress checkpoint, then loads "Menu".
class MenuExit : public Component {
public:
    std::vector<Ref<Mushroom>> mushrooms;
    Ref<PlayerController> player;

    static void Reflect(Reflector<MenuExit>& r);
    void OnExit();
    void SaveMushroomsPresence();
};
