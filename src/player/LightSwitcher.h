#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

// The hand-held light: the scroll wheel or Q swaps the oil lamp and the flashlight.
class LightSwitcher : public Component {
public:
    Ref<SceneObject> flashlight;
    Ref<SceneObject> oilLamp;

    static void Reflect(Reflector<LightSwitcher>& r);
    void Tick();
    void SwitchLight();
};
