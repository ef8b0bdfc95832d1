#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/SceneEvent.h"
#include "platform/scene/Template.h"

class Animator;
class NavAgent;
class Pier;
class SphereCollider;

// The beast episode: a first dialogue, then a chase under falling dynamite that drives the player
// onto the boat; the beast waits on the far shore for a second dialogue, then vanishes in smoke,
// leaving flowers, and both piers are gone for good. The dialogues are scene-wired events; the
// beast learns a dialogue is over when the dialogue screen's root is inactive.
class BeastBehaviour : public Component {
public:
    bool firstTime = true;
    bool isCheckingEnd = false;
    Ref<SceneObject> UI;
    Ref<SceneObject> trotilSpawner;
    std::vector<SceneEvent> dialogues;
    SceneEvent skip;
    Ref<SceneObject> afterLab;
    Ref<SceneObject> barrier;
    Ref<SceneObject> tip;
    TemplateRef smoke;
    Ref<SceneObject> trap;
    Ref<Pier> pier1;
    Ref<Pier> pier2;
    Ref<SceneObject> flowerPile;
    Ref<Transform> finalPos;
    int dialogueNum = 0;
    Ref<Animator> animator;
    Ref<NavAgent> agent;
    Ref<SphereCollider> trigger;

    static void Reflect(Reflector<BeastBehaviour>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void OnEnterArea();
    void CheckDialogueEnd();
    void OnBoatEntered();
    void ActivateTip();
    void DisappearCompletely();
    // From the fight's start until the player boards: the chase that drives the player onto the
    // boat, the one ride on which the boat's own dynamite falls.
    bool Chasing() const { return chasing; }
    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;

protected:
    void OnStart() override;

private:
    bool chasing = false;
    void StartFight();
    void Smoke();
};
