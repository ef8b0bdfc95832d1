#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Animator;
class AnimatorController;
class BossBase;
class Enemy;
class MushroomHunter;
class TrollThrower;

// Shows an enemy's fight on its animator, beside the enemy's own component on the same object
// (an Enemy, a boss, a mushroom hunter, a troll's thrower): the trigger "attack" when it strikes,
// "hit" when it loses health and "death" when its health runs out. A blow that can be seen
// coming (the next close-range hit once the cooldown is nearly over while the player stays in
// reach, the troll's next throw) starts the attack early, so its wind-up ends as the blow lands;
// a blow that comes unannounced (the first hit, a boss's move, a hunter's grab) plays the attack
// from its strike. The enemy's logic never waits for any of it.
class EnemyAnimation : public Component {
public:
    // The animator shown on; unset, the first one on this object or below it.
    Ref<Animator> animator;

    static void Reflect(Reflector<EnemyAnimation>& r);
    static constexpr Phases kPhases = Phases::LateTick;
    void LateTick();

protected:
    void OnStart() override;

private:
    // What the enemy's component shows this frame.
    struct Watch {
        float health = 0;
        bool struck = false;   // a close-range blow is cooling down
        bool inReach = false;  // the player is in the attack sphere
        float cooldown = 0;    // seconds between two close-range blows
        bool moving = false;   // a boss's move (or a hunter's carry) runs
        float throwIn = -1;    // seconds to the troll's next throw, or −1
    };
    Watch Read() const;
    // The attack's wind-up in seconds: how long before a foreseen blow the attack starts.
    float Lead() const;
    void Attack(bool fromStrike);
    void Show(const std::string& trigger, const char* what);

    Ref<Enemy> enemy;
    Ref<BossBase> boss;
    Ref<MushroomHunter> hunter;
    Ref<TrollThrower> thrower;
    Watch last;
    // The attack state of the controller last asked (a controller's states never change).
    mutable const AnimatorController* leadController = nullptr;
    mutable int attackState = -1;
    bool dead = false;
    float blowAt = -1e9f;       // game time of the last close-range blow
    float announcedAt = -1e9f;  // game time an attack was started ahead of a blow
};
