#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneEvent.h"

// A trigger volume for trying dialogues in a test scene: raises OnEnter when any body enters it
// and OnExit when one leaves, whatever the body is.
class TriggerArea : public Component {
public:
    SceneEvent OnEnter;
    SceneEvent OnExit;

    void OnVolumeEnter(Collider&) override { OnEnter.Invoke(); }
    void OnVolumeExit(Collider&) override { OnExit.Invoke(); }

    static void Reflect(Reflector<TriggerArea>& r) {
        r.Field("OnEnter", &TriggerArea::OnEnter).Field("OnExit", &TriggerArea::OnExit);
    }
};
