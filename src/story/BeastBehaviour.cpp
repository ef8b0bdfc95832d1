/*
 * Runs the beast's two meetings as a small state machine on dialogueNum. Entering the trigger
 * raises the current dialogue and sets isCheckingEnd; Tick then polls the dialogue screen and,
 * once it has closed, schedules StartFight after dialogue 0 or DisappearCompletely after dialogue
 * 1. OnBoatEntered is the step between them: it ends the chase, moves the beast to finalPos and
 * sets dialogueNum to 1. The piers' stored presence follows the same steps.
 */
#include "story/BeastBehaviour.h"

#include "audio/MusicManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "water/Pier.h"

namespace {
void Show(const Ref<SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}
// Sets and saves together, so the stored value matches the field; a missing pier is skipped.
void StorePresence(const Ref<Pier>& pier, const char* presence) {
    if (!pier) return;
    pier->presence = presence;
    pier->SavePresence();
}
}  // namespace

void BeastBehaviour::Reflect(Reflector<BeastBehaviour>& r) {
    r.Field("firstTime", &BeastBehaviour::firstTime)
        .Field("UI", &BeastBehaviour::UI)
        .Field("trotilSpawner", &BeastBehaviour::trotilSpawner)
        .Field("dialogues", &BeastBehaviour::dialogues)
        .Field("skip", &BeastBehaviour::skip)
        .Field("afterLab", &BeastBehaviour::afterLab)
        .Field("barrier", &BeastBehaviour::barrier)
        .Field("tip", &BeastBehaviour::tip)
        .Field("smoke", &BeastBehaviour::smoke)
        .Field("trap", &BeastBehaviour::trap)
        .Field("pier1", &BeastBehaviour::pier1)
        .Field("pier2", &BeastBehaviour::pier2)
        .Field("flowerPile", &BeastBehaviour::flowerPile)
        .Field("finalPos", &BeastBehaviour::finalPos)
        .Field("dialogueNum", &BeastBehaviour::dialogueNum)
        .Method("OnEnterArea", &BeastBehaviour::OnEnterArea)
        .Method("CheckDialogueEnd", &BeastBehaviour::CheckDialogueEnd)
        .Method("OnBoatEntered", &BeastBehaviour::OnBoatEntered)
        .Method("ActivateTip", &BeastBehaviour::ActivateTip)
        .Method("DisappearCompletely", &BeastBehaviour::DisappearCompletely)
        .Method("StartFight", &BeastBehaviour::StartFight);
}

void BeastBehaviour::OnStart() {
    animator = GetComponent<Animator>();
    agent = GetComponent<NavAgent>();
    trigger = GetComponent<SphereCollider>();
}

void BeastBehaviour::OnVolumeEnter(Collider& other) {
    if (other.GetObject().CompareTag("Player")) OnEnterArea();
}

void BeastBehaviour::OnVolumeExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) skip.Invoke();
}

// The first meeting switches the trigger off, so dialogue 0 cannot be raised again by walking in.
// OnBoatEntered switches it back on, and as firstTime is false by then it stays on for dialogue 1.
void BeastBehaviour::OnEnterArea() {
    if (firstTime) {
        if (trigger) trigger->SetEnabled(false);
        firstTime = false;
    }
    if (dialogueNum < 0 || dialogueNum >= static_cast<int>(dialogues.size())) return;
    Log::Info("BeastBehaviour: dialogue " + std::to_string(dialogueNum));
    dialogues[static_cast<size_t>(dialogueNum)].Invoke();
    if (dialogueNum == 1)
        for (SceneObject* stick : World::Current().FindAllWithTag("Trotil")) Destroy(*stick);
    isCheckingEnd = true;
}

void BeastBehaviour::Tick() {
    if (isCheckingEnd) CheckDialogueEnd();
}

// An unset UI counts as closed. The dialogue's event must have the screen active by the next Tick,
// or the dialogue is taken as over at once.
void BeastBehaviour::CheckDialogueEnd() {
    if (UI && UI->ActiveInHierarchy()) return;
    // Cleared first so that the follow-up is scheduled once per raised dialogue, not on every
    // Tick.
    isCheckingEnd = false;
    if (dialogueNum == 0) CallLater("StartFight", 0.8f);
    if (dialogueNum == 1) CallLater("DisappearCompletely", 0.8f);
}

void BeastBehaviour::StartFight() {
    Log::Info("BeastBehaviour: the beast attacks");
    chasing = true;
    // Both piers are stored as present for the chase; pier1 goes back to "false" on boarding,
    // pier2 when the beast vanishes.
    if (pier1) pier1->presence = "true";
    if (pier2) pier2->presence = "true";
    if (pier1) pier1->SavePresence();
    if (pier2) pier2->SavePresence();
    if (animator) animator->SetBool("hasIncreased", true);
    if (agent) agent->SetSpeed(3);
    Show(trotilSpawner, true);
    Show(afterLab, true);
    Show(barrier, false);
    MusicManager* music = FindObjectOfType<MusicManager>();
    if (music && !music->IsPlaying(3)) music->EnableMusic(3);
}

void BeastBehaviour::OnBoatEntered() {
    Log::Info("BeastBehaviour: the beast jumps to the far shore");
    chasing = false;
    // The agent is off while the transform is set by hand and comes back on at the new place.
    if (agent) agent->SetEnabled(false);
    if (trigger) trigger->SetEnabled(true);
    Show(trap, true);
    dialogueNum = 1;
    StorePresence(pier1, "false");
    CallLater("ActivateTip", 1.7f);
    if (animator) animator->SetBool("hasIncreased", false);
    if (agent) agent->SetSpeed(0);
    // Smoke reads the current position, so it has to come before the move to mark the spot the
    // beast leaves.
    Smoke();
    if (finalPos) {
        GetTransform().SetPosition(finalPos->Position());
        GetTransform().SetRotation(finalPos->Rotation());
    }
    if (agent) agent->SetEnabled(true);
}

void BeastBehaviour::ActivateTip() {
    Show(tip, true);
}

void BeastBehaviour::DisappearCompletely() {
    MusicManager* music = FindObjectOfType<MusicManager>();
    if (music && !music->IsPlaying(0)) music->EnableMusic(0);
    Smoke();
    Show(flowerPile, true);
    Show(trap, false);
    StorePresence(pier2, "false");
    Log::Info("BeastBehaviour: the beast is gone");
    Destroy(GetObject());
}

void BeastBehaviour::Smoke() {
    // glm takes w first, so this is the identity rotation.
    if (smoke) Clone(smoke, GetTransform().Position(), glm::quat(1, 0, 0, 0));
}
