#pragma once

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class Image;

// The player's health: a blood overlay shows what is missing, healing comes back slowly after a
// quiet spell, and running out restarts the island from the last save.
class PlayerHealth : public Component {
public:
    Ref<Image> bloodOverlay;
    float maxHealth = 100;
    float currentHealth = 100;
    // In real seconds since the application started, so heal ticks go on while paused.
    float nextHealthUpdateTime = 0;
    float healSpeed = 1;
    float healAmount = 1;
    // In game seconds: the quiet spell stands still while paused.
    float healCooldownAfterDamage = 5;
    float currectHealCooldown = 0;
    bool canHeal = true;

    static void Reflect(Reflector<PlayerHealth>& r);
    void Tick();
    void TakeDamage(float damage);

protected:
    void OnStart() override;
};
