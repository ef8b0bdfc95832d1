#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// Kept for the menu scene's animated picture, which plays by itself; it has no behaviour.
class GIFController : public Component {
public:
    static void Reflect(Reflector<GIFController>& r);
};
