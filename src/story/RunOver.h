#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"

class Animator;
class Enemy;

// The finish of the door chase: reaching it hurts the chasing enemy, slows the player back to a
// walk, brings back the island music and closes the gate behind the player. It works once.
class RunOver : public Component {
public:
    Ref<Animator> gateAnimator;
    Ref<Enemy> enemyRun;
    LayerMask whatIsPlayer = LayerMask::None();
    float sightRange = 0;
    bool hasFinishedRun = false;

    static void Reflect(Reflector<RunOver>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void EndRun();

protected:
    void OnStart() override;
};
