/*
 * Opens its gate at start, then polls a sphere around its own position each tick until something
 * on the player's layers is inside. EndRun then applies the effects of the finish and disables the
 * component, so the polling stops after the first hit.
 */
#include "story/RunOver.h"

#include "audio/MusicManager.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "player/PlayerController.h"

void RunOver::Reflect(Reflector<RunOver>& r) {
    r.Field("gateAnimator", &RunOver::gateAnimator)
        .Field("enemyRun", &RunOver::enemyRun)
        .Field("whatIsPlayer", &RunOver::whatIsPlayer)
        .Field("sightRange", &RunOver::sightRange)
        .Method("EndRun", &RunOver::EndRun);
}

void RunOver::OnStart() {
    if (gateAnimator) gateAnimator->SetBool("hasMushrooms", true);
}

void RunOver::Tick() {
    hasFinishedRun = Physics::CheckSphere(GetTransform().Position(), sightRange, whatIsPlayer);
    if (hasFinishedRun) EndRun();
}

void RunOver::EndRun() {
    Log::Info("RunOver: the chase is over");
    // Each target is checked separately, so a missing enemy, music manager or player does not keep
    // the gate from closing.
    if (enemyRun) enemyRun->TakeDamage(50);
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(0);
    if (PlayerController* player = FindObjectOfType<PlayerController>()) player->moveSpeed = 3.5f;
    if (gateAnimator) gateAnimator->SetBool("pastGate", true);
    SetEnabled(false);
}
