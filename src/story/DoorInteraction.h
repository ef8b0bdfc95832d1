#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"

class Animator;
class NavAgent;

// A door the player opens with E when close: it opens a gate and sets the chasing enemy running
// with its sound and the chase music. It works once.
class DoorInteraction : public Component {
public:
    Ref<Animator> doorAnimator;
    Ref<Animator> gateAnimator;
    Ref<NavAgent> enemyRun;
    LayerMask whatIsPlayer = LayerMask::None();
    float sightRange = 0;
    bool playerNearDoor = false;

    static void Reflect(Reflector<DoorInteraction>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void OpenDoor();
};
