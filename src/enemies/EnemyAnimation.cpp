/*
 * Turns changes in an enemy's state into animation by watching, so the enemy logic need not call
 * it. OnStart finds the enemy components on the object, Read gathers their state into a Watch, and
 * LateTick compares it with the previous frame's to show deaths, hits and attacks. Where a blow
 * can be foreseen, from a cooldown or the thrower's clock, the wind-up starts Lead seconds early
 * so that the strike meets it. The times announcedAt and blowAt tell whether a blow already had
 * its attack.
 */
#include "enemies/EnemyAnimation.h"

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/MushroomHunter.h"
#include "enemies/Shailushay.h"
#include "enemies/TrollThrower.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/graphics/FigurePose.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace {
// A blow counts as the one an early attack was started for when it lands within this long of
// the attack's strike (the logic acts on whole frames).
constexpr float kSlack = 0.15f;
}  // namespace

void EnemyAnimation::Reflect(Reflector<EnemyAnimation>& r) {
    r.Field("animator", &EnemyAnimation::animator);
}

void EnemyAnimation::OnStart() {
    if (!animator) animator = GetObject().GetComponentInChildren<Animator>(true);
    enemy = GetComponent<Enemy>();
    boss = GetComponent<Boss>();
    if (!boss) boss = GetComponent<Shailushay>();
    hunter = GetComponent<MushroomHunter>();
    thrower = GetComponent<TrollThrower>();
    // This first reading is the baseline, so a state already present at the start does not count
    // as a change.
    last = Read();
}

EnemyAnimation::Watch EnemyAnimation::Read() const {
    Watch w;
    if (enemy) {
        w.health = enemy->health;
        w.struck = enemy->alreadyAttacked;
        w.inReach = enemy->playerInAttackRange && enemy->playerInSightRange;
        w.cooldown = enemy->timeBetweenAttacks;
    } else if (boss) {
        w.health = boss->health;
        w.struck = boss->alreadyAttacked;
        w.inReach = boss->playerInAttackRange && boss->playerInSightRange;
        w.cooldown = boss->timeBetweenAttacks;
        // Shailushay's rest comes before its move: standing there, harmless, is no attack.
        const auto* shai = dynamic_cast<const Shailushay*>(boss.Get());
        const bool resting =
            shai && shai->restCount >= 3 && shai->damage == 0 && shai->startDamage != 0;
        w.moving = boss->isAttacking && !resting;
    } else if (hunter) {
        w.health = hunter->health;
        w.moving = hunter->hasPicked;
    }
    if (thrower && thrower->IsActiveAndEnabled()) w.throwIn = thrower->bulletTime;
    return w;
}

float EnemyAnimation::Lead() const {
    const AnimatorController* c = animator ? animator->Controller() : nullptr;
    // The attack state is searched for only when the controller changes; an index of -1 means
    // there is none and makes the lead zero.
    if (c != leadController) {
        leadController = c;
        attackState = c ? c->FindState("attack") : -1;
    }
    const int state = attackState;
    if (state < 0) return 0;
    const AnimatorState& s = c->States()[static_cast<size_t>(state)];
    const float rate = s.speed * animator->speed;
    // Length over rate is the playing time, and kAttackStrike is the part of it before the strike:
    // 1.2 s at rate 2 with a fraction of 0.5 would give 0.3 s. A rate of zero or less gives no
    // lead instead of a division by zero.
    return rate > 0 ? s.length / rate * FigurePose::kAttackStrike : 0;
}

void EnemyAnimation::Show(const std::string& trigger, const char* what) {
    animator->SetTrigger(trigger);
    Log::Info(GetObject().Name() + " " + what);
}

void EnemyAnimation::Attack(bool fromStrike) {
    if (!fromStrike) {
        Show("attack", "winds up");
        return;
    }
    animator->PlayFrom("attack", FigurePose::kAttackStrike);
    Log::Info(GetObject().Name() + " strikes");
}

void EnemyAnimation::LateTick() {
    if (!animator || dead) return;
    const Watch now = Read();
    const float time = Time::TimeSinceStart();
    const float lead = Lead();
    // Death is tested first and returns, so a deadly hit shows the fall without a flinch, and the
    // dead flag ends all later updates.
    if (now.health <= 0 && last.health > 0) {
        dead = true;
        Show("death", "falls");
        return;
    }
    if (now.health < last.health) Show("hit", "flinches");

    // With a lead of 0.5 s, an attack announced up to 0.65 s ago counts as this blow's own and is
    // not shown twice.
    if (now.struck && !last.struck) {
        // A blow landed; unless an attack was started for it, it shows from the strike.
        if (time - announcedAt > lead + kSlack) Attack(true);
        blowAt = time;
    } else if (now.struck && now.inReach && announcedAt < blowAt &&
               time - blowAt >= now.cooldown - lead) {
        // With a cooldown of 2 s and a lead of 0.5 s, this comes 1.5 s after the last blow.
        // Storing the time makes announcedAt newer than blowAt, so the wind-up is not started
        // again before the next blow.
        announcedAt = time;
        Attack(false);
    }
    // A move gives no advance notice, so the animation skips the wind-up and begins at the strike
    // on the frame the move starts.
    if (now.moving && !last.moving) Attack(true);
    // The troll's throw comes on its clock: the wind-up starts that long before it.
    if (now.throwIn >= 0 && now.throwIn <= lead && !(last.throwIn >= 0 && last.throwIn <= lead)) {
        announcedAt = time;
        Attack(false);
    }
    last = now;
}
