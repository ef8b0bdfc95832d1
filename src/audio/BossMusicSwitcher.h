#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class MusicManager;

// The boss arena's entry volume: the player walking in switches to a boss variant, the rare one
// one time in ten.
class BossMusicSwitcher : public Component {
public:
    Ref<MusicManager> music;

    static void Reflect(Reflector<BossMusicSwitcher>& r);
    // The volume's entry, given the entering collider's object.
    void Entered(const SceneObject& other);
    void OnVolumeEnter(Collider& other) override;

protected:
    void OnStart() override;
};
