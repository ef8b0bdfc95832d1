#include "enemies/Boss.h"

#include "platform/scene/Reflector.h"

void Boss::Reflect(Reflector<Boss>& r) {
    r.Field("health", &Boss::health).Method("TakeDamage", &Boss::TakeDamage);
}

void Boss::TakeDamage(int damage) {
    hitsTaken.push_back(damage);
    health -= static_cast<float>(damage);
}
