#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// The sabre lying on the island: touching it gives the player the sabre for good, saved at once.
class SablePickup : public Component {
public:
    Ref<SceneObject> sable;
    Ref<SceneObject> sableButton;
    TemplateRef sound;

    static void Reflect(Reflector<SablePickup>& r);
    void OnVolumeEnter(Collider& other) override;

protected:
    void OnStart() override;
};
