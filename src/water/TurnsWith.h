#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// Turns its object as `source` turns, in their parents' frames: the boat's drawn outboard at the
// stern follows the steering point the boat is pushed at, which sits elsewhere on the hull.
class TurnsWith : public Component {
public:
    Ref<Transform> source;

    static void Reflect(Reflector<TurnsWith>& r);

    static constexpr Phases kPhases = Phases::LateTick;
    void LateTick();
};
