#include "water/WaterKiller.h"

#include "platform/physics/Collider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "player/PlayerHealth.h"

void WaterKiller::Reflect(Reflector<WaterKiller>& r) {
    r.Field("damage", &WaterKiller::damage)
        .Field("player", &WaterKiller::player)
        .Field("startKillTime", &WaterKiller::startKillTime);
}

void WaterKiller::OnStart() {
    killTime = startKillTime;
}

void WaterKiller::OnVolumeStay(Collider& other) {
    if (player && &other.GetTransform().Root() == &player->GetTransform()) shouldKill = true;
}

// Only a hit clears shouldKill, so a touch during the countdown is paid for when it ends, even
// if the player has left the water by then.
void WaterKiller::Tick() {
    if (killTime > -1) killTime -= Time::DeltaTime();
    if (!shouldKill || killTime > 0) return;
    shouldKill = false;
    killTime = startKillTime;
    if (player) player->TakeDamage(damage);
}
