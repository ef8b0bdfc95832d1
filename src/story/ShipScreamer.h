#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// A scare on the ship: anything entering its volume shows it, once the player carries the sabre.
class ShipScreamer : public Component {
public:
    Ref<SceneObject> screamer;
    Ref<SceneObject> sable;

    static void Reflect(Reflector<ShipScreamer>& r);
    void OnVolumeEnter(Collider& other) override;
};
