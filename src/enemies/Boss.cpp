/*
 * Sets up the first boss and carries out its moves. OnCreate finds the player, the agent and the
 * health bar; ChooseMoveset, reached from the base class through StartMove, draws a move and
 * starts it as one or more routines. The base sets isAttacking before that call and the routines
 * clear it at their end, which lets a later chase frame start the next move.
 */
#include "enemies/Boss.h"

#include "enemies/BossBaseReflect.h"
#include "platform/core/Random.h"
#include "platform/math/Quaternions.h"
#include "platform/navigation/NavAgent.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "story/MushroomGame.h"

void Boss::Reflect(Reflector<Boss>& r) {
    ReflectShared(r);
    r.Field("damage", &Boss::damage)
        .Field("earthquake", &Boss::earthquake)
        .Field("lightningCenter", &Boss::lightningCenter)
        .Method("ChooseMoveset", &Boss::ChooseMoveset)
        .Method("SpawnStick", &Boss::SpawnStick)
        .Method("SummonLightning", &Boss::SummonLightning)
        .Method("InstantiateEarthquake", &Boss::InstantiateEarthquake);
}

void Boss::OnCreate() {
    if (SceneObject* p = World::Current().FindWithTag("Player")) player = &p->GetTransform();
    agent = GetComponent<NavAgent>();
    health = startHealth;
    // The bar belongs to the arena, so the boss has to look it up; without an arena or its bossHP,
    // healthSlider is left as it was and the base skips an unset one.
    if (MushroomGame* arena = FindObjectOfType<MushroomGame>())
        if (arena->bossHP) healthSlider = arena->bossHP->GetComponent<Slider>();
}

void Boss::OnStart() {
    if (healthSlider) healthSlider->GetObject().SetActive(true);
}

void Boss::ChooseMoveset() {
    const int r = Random::Range(0, 3);
    if (r == 0) {
        Say("throws aimed sticks");
        StartRoutine(SpawnGroupSticks(false, 5, 0.3f));
    } else if (r == 1 && health > 15) {
        Say("throws spinning sticks");
        StartRoutine(SpawnGroupSticks(true, 3, 0.6f));
    } else if (r == 1) {
        Say("shakes the ground");
        StartRoutine(InstantiateEarthquake());
    } else {
        Say("calls lightning");
        // The seven routines overlap, each with a point of its own, and the first to finish
        // already clears isAttacking.
        for (int i = 0; i < 7; ++i) StartRoutine(SummonLightning());
    }
}

Routine Boss::SpawnGroupSticks(bool isNormal, int totalSticks, float cooldown) {
    // The bound is inclusive: a group throws one stick more than it names.
    for (int n = 0; n <= totalSticks; ++n) {
        SpawnStick(isNormal);
        // The wait follows the last throw too: a group of 5 at 0.3 s throws six sticks and keeps
        // the boss busy for about 1.8 s.
        co_await Wait(cooldown);
    }
    isAttacking = false;
}

void Boss::SpawnStick(bool isNormal) {
    if (isNormal) {
        if (!attackPosNormal) return;
        const float a = static_cast<float>(Random::Range(0, 360));
        const float b = static_cast<float>(Random::Range(0, 360));
        if (stick) Clone(stick, attackPosNormal->Position(), EulerToQuaternion({0, a, b}));
    } else {
        if (!attackPosDown) return;
        if (stick) Clone(stick, attackPosDown->Position(), attackPosDown->Rotation());
    }
    CloneMagicSound();
}

Routine Boss::SummonLightning() {
    co_await Strike();
    isAttacking = false;
}

Routine Boss::InstantiateEarthquake() {
    if (earthquake && lightningCenter)
        Clone(earthquake, lightningCenter->Position(), lightningCenter->Rotation());
    // The boss stays busy for these three seconds whether or not an earthquake was cloned.
    co_await Wait(3);
    isAttacking = false;
}
