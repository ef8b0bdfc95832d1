#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class LockUI;
class TrotilSpawner;

// The burger encounter: once its food is destroyed, dynamite falls for 15.5 s and the code lock
// then counts as opened. Coming close changes the burger's look.
class BurgerBehaviour : public Component {
public:
    Ref<SceneObject> burgerUsual;
    Ref<SceneObject> burgerUnusual;
    Ref<TrotilSpawner> spawner;
    Ref<LockUI> lockUI;

    static void Reflect(Reflector<BurgerBehaviour>& r);
    Routine OnBurgerDestroyed();
    void OnVolumeEnter(Collider& other) override;
};
