#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// The menu's two outside links.
class YT : public Component {
public:
    static void Reflect(Reflector<YT>& r);
    void OnButtonDown();
    void OnSteamButtonDown();
};
