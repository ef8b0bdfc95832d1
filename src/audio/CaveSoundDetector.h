#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class MusicManager;

// The cave's volume: each entry of the player toggles between the cave music and the island's.
class CaveSoundDetector : public Component {
public:
    Ref<MusicManager> music;

    static void Reflect(Reflector<CaveSoundDetector>& r);
    void Entered(const SceneObject& other);
    void OnVolumeEnter(Collider& other) override;

protected:
    void OnStart() override;
};
