#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

// Clones a random sound template at irregular intervals, at its own object (an enemy's grunts)
// or at the player (ambient sounds).
class SoundManager : public Component {
public:
    std::vector<TemplateRef> soundEffects;
    float minSecondsBetweenSounds = 0;
    float maxSecondsBetweenSounds = 0;
    float currentTimeBetweenSounds = 0;
    bool isEnemy = false;
    Ref<Transform> target;

    static void Reflect(Reflector<SoundManager>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    float NewSoundCooldown() const;

protected:
    void OnStart() override;
};
