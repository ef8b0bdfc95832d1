/*
 * Drives a boss whose moves start in Rest, which pauses first when restCount has reached three and
 * then lets ChooseMoveset draw one. The moves run as routines spread over many frames, and the
 * stick, speed-up and dynamite routines clear isAttacking when they finish, which ends the move.
 * Health picks the harsher variants, and a rest or speed-up puts back the start values it changed.
 */
#include "enemies/Shailushay.h"

#include "enemies/BossBaseReflect.h"
#include "enemies/TrotilSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/Slider.h"
#include "story/MushroomCollector.h"

void Shailushay::Reflect(Reflector<Shailushay>& r) {
    ReflectShared(r);
    r.Field("player", &Shailushay::player)
        .Field("startDamage", &Shailushay::startDamage)
        .Field("startSpeed", &Shailushay::startSpeed)
        .Field("healthSlider", &Shailushay::healthSlider)
        .Method("ChooseMoveset", &Shailushay::ChooseMoveset)
        .Method("Rest", &Shailushay::Rest)
        .Method("SpeedUp", &Shailushay::SpeedUp)
        .Method("SummonMushrooms", &Shailushay::SummonMushrooms)
        .Method("SummonLightning", &Shailushay::SummonLightning)
        .Method("SpawnStick", &Shailushay::SpawnStick);
}

void Shailushay::OnCreate() {
    agent = GetComponent<NavAgent>();
    animator = GetObject().GetComponentInChildren<Animator>(true);
    // Set before the early returns, so the boss has its health even when no player or collector is
    // found.
    health = startHealth;
    if (!player) return;
    MushroomCollector* collector = player->GetObject().GetComponent<MushroomCollector>();
    if (!collector) return;  // the bar keeps what the scene set
    healthSlider = collector->bossSlider ? collector->bossSlider->GetComponent<Slider>() : nullptr;
    easySpawner = collector->easySpawner;
    hardSpawner = collector->hardSpawner;
}

void Shailushay::OnStart() {
    if (healthSlider) healthSlider->GetObject().SetActive(true);
    damage = startDamage;
    // The agent keeps its own speed until the first rest or speed-up ends.
}

void Shailushay::SetSpeed(float speed) {
    if (agent) agent->SetSpeed(speed);
}

Routine Shailushay::Rest() {
    ++restCount;
    // Counting from 0, two calls pass straight to a move at 1 and 2; the third rests, resets the
    // count and then still goes on to a move.
    if (restCount >= 3) {
        Say("rests");
        if (animator) animator->SetBool("isStanding", true);
        SetSpeed(0);
        damage = 0;
        co_await Wait(4.5);
        restCount = 0;
        if (animator) animator->SetBool("isStanding", false);
        damage = startDamage;
        SetSpeed(startSpeed);
    }
    ChooseMoveset();
}

void Shailushay::ChooseMoveset() {
    // Draws 0 to 4: one in five for each volley, two in five for the speed-up, one in five for
    // dynamite.
    const int r = Random::Range(0, 5);
    if (r == 0) {
        StickVolley(5, 0.25f);
    } else if (r == 1) {
        StickVolley(8, 0.15f);
    } else if (r == 2 || r == 3) {
        Say("speeds up");
        StartRoutine(SpeedUp());
    } else {
        Say("summons dynamite");
        StartRoutine(SummonMushrooms());
    }
}

void Shailushay::StickVolley(int totalSticks, float cooldown) {
    Say("throws " + std::to_string(totalSticks + 1) + " sticks");
    StartRoutine(SpawnGroupSticks(false, totalSticks, cooldown));
    // At exactly 45 there is no lightning yet, though SummonMushrooms already takes the hard
    // spawner.
    if (health >= 45) return;
    Say("calls lightning");
    for (int i = 0; i < 7; ++i) StartRoutine(SummonLightning());
}

Routine Shailushay::SpawnGroupSticks(bool, int totalSticks, float cooldown) {
    // The bound is inclusive: 5 gives six sticks, and at 0.25 s apiece the move ends after about
    // 1.5 s.
    for (int n = 0; n <= totalSticks; ++n) {
        SpawnStick(false);
        co_await Wait(cooldown);
    }
    isAttacking = false;
}

void Shailushay::SpawnStick(bool) {
    // Every stick of this boss is aimed, whatever the caller asks for.
    if (!attackPosDown) return;
    if (stick) Clone(stick, attackPosDown->Position(), attackPosDown->Rotation());
    CloneMagicSound();
}

Routine Shailushay::SummonLightning() {
    // The strikes only go with a stick group, which ends the move.
    co_await Strike();
}

Routine Shailushay::SpeedUp() {
    // Adding 3 puts the count past the limit wherever it stood, so the next Rest pauses: 1 becomes
    // 4, then 5.
    restCount += 3;
    SetSpeed(startSpeed * 2.4f);
    if (animator) animator->SetFloat("runSpeed", 2);
    co_await Wait(7);
    SetSpeed(startSpeed);
    if (animator) animator->SetFloat("runSpeed", 1);
    isAttacking = false;
}

Routine Shailushay::SummonMushrooms() {
    // Held as a local across the wait, so the spawner switched on is the one switched off even if
    // health drops to 45 meanwhile.
    const Ref<TrotilSpawner> spawner = health > 45 ? easySpawner : hardSpawner;
    const float seconds = health > 45 ? 2.0f : 3.0f;
    if (spawner) spawner->SetEnabled(true);
    co_await Wait(seconds);
    if (spawner) spawner->SetEnabled(false);
    isAttacking = false;
}
