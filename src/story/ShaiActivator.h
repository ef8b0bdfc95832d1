#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class MusicManager;

// On the final mushroom: picking it wakes the second boss and its gate and starts boss music.
class ShaiActivator : public Component {
public:
    Ref<SceneObject> shaiBoss;
    Ref<SceneObject> gate;
    Ref<MusicManager> music;

    static void Reflect(Reflector<ShaiActivator>& r);
    void OnPick();

protected:
    void OnStart() override;
};
