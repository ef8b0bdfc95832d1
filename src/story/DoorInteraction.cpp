/*
 * Polls for the player within sightRange and, on E, fires the opening once: OpenDoor sets both
 * animators, speeds up the enemy, starts music 3 and then disables the component, which ends the
 * polling.
 */
#include "story/DoorInteraction.h"

#include "audio/MusicManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void DoorInteraction::Reflect(Reflector<DoorInteraction>& r) {
    r.Field("doorAnimator", &DoorInteraction::doorAnimator)
        .Field("gateAnimator", &DoorInteraction::gateAnimator)
        .Field("enemyRun", &DoorInteraction::enemyRun)
        .Field("whatIsPlayer", &DoorInteraction::whatIsPlayer)
        .Field("sightRange", &DoorInteraction::sightRange)
        .Method("OpenDoor", &DoorInteraction::OpenDoor);
}

void DoorInteraction::Tick() {
    // Only colliders on the whatIsPlayer layers count; the default mask is empty and the default
    // range 0, so both have to be set for the door to react.
    playerNearDoor = Physics::CheckSphere(GetTransform().Position(), sightRange, whatIsPlayer);
    if (playerNearDoor && Input::GetKeyDown(Key::E)) OpenDoor();
}

// Also registered by name; called that way it checks neither distance nor key.
void DoorInteraction::OpenDoor() {
    Log::Info("DoorInteraction: the door opens and the chase begins");
    if (doorAnimator) doorAnimator->SetBool("isOpened", true);
    if (gateAnimator) gateAnimator->SetBool("hasMushrooms", true);
    if (enemyRun) {
        enemyRun->SetSpeed(8);
        if (AudioSource* sound = enemyRun->GetComponent<AudioSource>()) sound->Play();
    }
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(3);
    SetEnabled(false);
}
