#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/SceneEvent.h"

class Animator;
class MushroomCollector;
class Text;

// The troll at the fence: its dialogue follows the player's mushroom count. With exactly 20 it
// pulls a face, raises the price to 21 and starts throwing; destroyed, it leaves a flower.
class DialogueSwitch : public Component {
public:
    bool firstTime = true;
    Ref<MushroomCollector> collector;
    std::vector<SceneEvent> dialogues;
    SceneEvent skip;
    Ref<Animator> trollAnimator;
    Ref<Animator> fenceAnimator;
    Ref<Text> tableText;
    Ref<SceneObject> flower;
    Ref<SceneObject> tip;

    static void Reflect(Reflector<DialogueSwitch>& r);
    void MakeAFace();
    void StartFight();
    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;

protected:
    void OnDestroy() override;

private:
    void Raise(int entry);
};
