#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// The sparks weapon lying on its stand: the player walking into it takes the weapon in hand with
// its button. Nothing is saved, so after a restart of the island the weapon waits there again.
class SparksPickup : public Component {
public:
    Ref<SceneObject> weapon;
    Ref<SceneObject> weaponButton;
    TemplateRef sound;

    static void Reflect(Reflector<SparksPickup>& r);
    void OnVolumeEnter(Collider& other) override;
};
