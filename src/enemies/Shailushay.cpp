#include "enemies/Shailushay.h"

#include "platform/scene/Reflector.h"

void Shailushay::Reflect(Reflector<Shailushay>& r) {
    r.Field("health", &Shailushay::health).Method("TakeDamage", &Shailushay::TakeDamage);
}

void Shailushay::TakeDamage(int damage) {
    hitsTaken.push_back(damage);
    health -= static_cast<float>(damage);
}
