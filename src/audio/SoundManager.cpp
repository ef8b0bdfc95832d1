/*
 * Counts down a random pause each tick and, once it has run out, clones one randomly picked sound
 * template at the target's position. The target is chosen once at start: this object's transform
 * when isEnemy is set, otherwise the player's, if one is found.
 */
#include "audio/SoundManager.h"

#include "platform/core/Random.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

void SoundManager::Reflect(Reflector<SoundManager>& r) {
    r.Field("soundEffects", &SoundManager::soundEffects)
        .Field("minSecondsBetweenSounds", &SoundManager::minSecondsBetweenSounds)
        .Field("maxSecondsBetweenSounds", &SoundManager::maxSecondsBetweenSounds)
        .Field("isEnemy", &SoundManager::isEnemy);
}

void SoundManager::OnStart() {
    if (isEnemy) {
        target = &GetTransform();
    } else if (PlayerController* player = FindObjectOfType<PlayerController>()) {
        target = &player->GetTransform();
    }
    currentTimeBetweenSounds = NewSoundCooldown();
}

void SoundManager::Tick() {
    if (soundEffects.empty()) return;
    // The tick that brings the timer to zero or below only subtracts; the sound comes on the
    // following tick.
    if (currentTimeBetweenSounds <= 0) {
        const int pick = Random::Range(0, static_cast<int>(soundEffects.size()));
        // Without a target nothing is cloned, but the cooldown still restarts.
        if (target)
            Clone(soundEffects[static_cast<size_t>(pick)], target->Position(),
                  glm::quat(1, 0, 0, 0));
        currentTimeBetweenSounds = NewSoundCooldown();
    } else {
        currentTimeBetweenSounds -= Time::DeltaTime();
    }
}

float SoundManager::NewSoundCooldown() const {
    return Random::Range(minSecondsBetweenSounds, maxSecondsBetweenSounds);
}
