#include "weapons/DamageDealer.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerHealth.h"

void DamageDealer::Reflect(Reflector<DamageDealer>& r) {
    r.Field("damage", &DamageDealer::damage).Field("isWater", &DamageDealer::isWater);
}

void DamageDealer::OnVolumeEnter(Collider& other) {
    SceneObject& root = other.GetObject().Root();
    if (PlayerHealth* health = root.GetComponent<PlayerHealth>()) {
        health->TakeDamage(damage);
        return;
    }
    // The player riding the boat is a child of the boat, so the boat's collider is what enters.
    if (root.Name().find("Boat") == std::string::npos) return;
    PlayerHealth* rider = root.GetComponentInChildren<PlayerHealth>();
    if (rider && !isWater) rider->TakeDamage(damage);
}

void DamageDealer::OnParticleHit(SceneObject& other) {
    if (PlayerHealth* health = other.Root().GetComponent<PlayerHealth>())
        health->TakeDamage(damage);
}
