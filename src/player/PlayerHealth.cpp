/*
 * Keeps the player's health, fades an overlay by what is missing and heals in steps. TakeDamage
 * blocks healing and restarts the cooldown that Tick counts down before allowing it again. When
 * health reaches zero or less, the active scene is reloaded.
 */
#include "player/PlayerHealth.h"

#include "audio/MusicManager.h"
#include "enemies/CombatLog.h"
#include "platform/core/Log.h"
#include "platform/core/RunEvents.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

void PlayerHealth::Reflect(Reflector<PlayerHealth>& r) {
    r.Field("bloodOverlay", &PlayerHealth::bloodOverlay)
        .Field("maxHealth", &PlayerHealth::maxHealth)
        .Field("currentHealth", &PlayerHealth::currentHealth)
        .Field("nextHealthUpdateTime", &PlayerHealth::nextHealthUpdateTime)
        .Field("healSpeed", &PlayerHealth::healSpeed)
        .Field("healAmount", &PlayerHealth::healAmount)
        .Field("healCooldownAfterDamage", &PlayerHealth::healCooldownAfterDamage)
        .Field("canHeal", &PlayerHealth::canHeal)
        .Method("TakeDamage", &PlayerHealth::TakeDamage);
}

void PlayerHealth::OnStart() {
    currentHealth = maxHealth;
    currectHealCooldown = healCooldownAfterDamage;
}

void PlayerHealth::Tick() {
    // At 25 of 100 health the overlay's alpha is 0.75; at full health it is 0.
    if (bloodOverlay) bloodOverlay->color.a = 1 - currentHealth / maxHealth;
    if (currectHealCooldown > 0)
        currectHealCooldown -= Time::DeltaTime();
    else
        canHeal = true;
    const float now = Time::RealTimeSinceStart();
    if (now < nextHealthUpdateTime) return;
    // healSpeed is the gap between heal ticks, so a larger value heals more slowly. The gap counts
    // from now, so a long frame yields one tick, not several, and it restarts even when no healing
    // is due.
    nextHealthUpdateTime = now + healSpeed;
    // Healing is not capped: a tick just below the maximum may carry health past it.
    if (currentHealth < maxHealth && canHeal) currentHealth += healAmount;
}

void PlayerHealth::TakeDamage(float damage) {
    canHeal = false;
    currectHealCooldown = healCooldownAfterDamage;
    currentHealth -= damage;
    Log::Info("Player took " + CombatNumber(damage) + ", health " + CombatNumber(currentHealth));
    if (currentHealth > 0) return;
    // Nothing is saved here: the island comes back as it was at the last checkpoint.
    Log::Info("The player died");
    RunEvents::Record("player", "death");
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(0);
    World::Current().Scenes().ReloadActiveScene();
}
