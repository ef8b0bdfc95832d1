/*
 * Counts down in Tick and throws at zero. SpawnSparks turns bulletPos towards the player, clones
 * the bullet with that rotation and adds a random sound; missing pieces end it early without
 * stopping the countdown.
 */
#include "enemies/TrollThrower.h"

#include "platform/core/Random.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

void TrollThrower::Reflect(Reflector<TrollThrower>& r) {
    r.Field("bullet", &TrollThrower::bullet)
        .Field("bulletPos", &TrollThrower::bulletPos)
        .Field("sounds", &TrollThrower::sounds)
        .Field("player", &TrollThrower::player)
        .Field("startBulletTime", &TrollThrower::startBulletTime)
        .Method("SpawnSparks", &TrollThrower::SpawnSparks);
}

void TrollThrower::OnStart() {
    // The first throw comes after one full interval.
    bulletTime = static_cast<float>(startBulletTime);
    // A troll cloned from a template cannot point at the scene's player; it finds the player.
    if (!player)
        if (SceneObject* p = World::Current().FindWithTag("Player"))
            player = &p->Root().GetTransform();
}

void TrollThrower::Tick() {
    bulletTime -= Time::DeltaTime();
    if (bulletTime > 0) return;
    SpawnSparks();
    // Restarted in full even when nothing was thrown; the overshoot is dropped, so with 3 a
    // countdown at −0.01 returns to 3, not 2.99.
    bulletTime = static_cast<float>(startBulletTime);
}

void TrollThrower::SpawnSparks() {
    if (!bulletPos || !player) return;
    // Must precede the clone, which takes this rotation as its aim.
    bulletPos->LookAt(player->Position());
    if (!bullet) return;
    Clone(bullet, bulletPos->Position(), bulletPos->Rotation());
    if (sounds.empty()) return;
    const TemplateRef& sound =
        sounds[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds.size())))];
    if (sound) Clone(sound, bulletPos->Position(), glm::quat(1, 0, 0, 0));
}
