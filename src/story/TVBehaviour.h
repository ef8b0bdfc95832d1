#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Image;
class VideoPlayer;

// A screen that lights up and plays its clip while the player stands before it.
class TVBehaviour : public Component {
public:
    Ref<VideoPlayer> clip;
    Ref<Image> display;

    static void Reflect(Reflector<TVBehaviour>& r);
    void OnVolumeEnter(Collider& other) override;
    void OnVolumeExit(Collider& other) override;

protected:
    void OnStart() override;
};
