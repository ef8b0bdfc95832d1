/*
 * Picks the troll's line from the visit and the mushroom count, and drives the turn to a fight.
 * The first entry raises dialogue 0 whatever the count; later entries choose 1, 2 or 3. Only
 * dialogue 2 goes on, through two delayed calls, to MakeAFace and then StartFight.
 */
#include "story/DialogueSwitch.h"

#include "enemies/TrollThrower.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "story/MushroomCollector.h"

void DialogueSwitch::Reflect(Reflector<DialogueSwitch>& r) {
    r.Field("firstTime", &DialogueSwitch::firstTime)
        .Field("collector", &DialogueSwitch::collector)
        .Field("dialogues", &DialogueSwitch::dialogues)
        .Field("skip", &DialogueSwitch::skip)
        .Field("trollAnimator", &DialogueSwitch::trollAnimator)
        .Field("fenceAnimator", &DialogueSwitch::fenceAnimator)
        .Field("tableText", &DialogueSwitch::tableText)
        .Field("flower", &DialogueSwitch::flower)
        .Field("tip", &DialogueSwitch::tip)
        .Method("MakeAFace", &DialogueSwitch::MakeAFace)
        .Method("StartFight", &DialogueSwitch::StartFight);
}

// An entry past the end is skipped silently: with three dialogues wired, Raise(3) does nothing.
// Callers pass 0 to 3, so negatives are not checked.
void DialogueSwitch::Raise(int entry) {
    if (entry >= static_cast<int>(dialogues.size())) return;
    Log::Info("DialogueSwitch: dialogue " + std::to_string(entry));
    dialogues[static_cast<size_t>(entry)].Invoke();
}

void DialogueSwitch::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (firstTime) {
        Raise(0);
        firstTime = false;
        return;
    }
    if (!collector) return;
    const int m = collector->mushrooms;
    // 19 mushrooms give dialogue 1, 20 give dialogue 2 and 21 give dialogue 3.
    if (m <= 19) {
        Raise(1);
    } else if (m == 20) {
        Raise(2);
        CallLater("MakeAFace", 3.3f);
    } else {
        Raise(3);
    }
}

void DialogueSwitch::OnVolumeExit(Collider& other) {
    if (other.GetObject().CompareTag("Player")) skip.Invoke();
}

void DialogueSwitch::MakeAFace() {
    if (trollAnimator) trollAnimator->SetBool("hasChanged", true);
    if (fenceAnimator) fenceAnimator->SetBool("hasTrolled", true);
    if (tableText) tableText->SetText("вход = 21");
    // With the trigger off, walking in no longer raises a dialogue during the fight.
    if (SphereCollider* trigger = GetComponent<SphereCollider>()) trigger->SetEnabled(false);
    Log::Info("DialogueSwitch: the price goes up");
    // The fight starts about 7.3 s after dialogue 2 was raised: 3.3 s to the face, then 4 s.
    CallLater("StartFight", 4);
}

void DialogueSwitch::StartFight() {
    Log::Info("DialogueSwitch: the troll fights");
    if (TrollThrower* thrower = GetComponent<TrollThrower>()) thrower->SetEnabled(true);
    if (tip) tip->SetActive(true);
}

void DialogueSwitch::OnDestroy() {
    // The flower marks the troll's own end, so a closing scene or a flower that is itself going is
    // left alone.
    if (GetObject().GetScene()->IsClosing()) return;
    if (flower && !flower->IsBeingDestroyed()) flower->SetActive(true);
}
