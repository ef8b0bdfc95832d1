#include "enemies/MushroomDamage.h"

#include "enemies/Shailushay.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

void MushroomDamage::Reflect(Reflector<MushroomDamage>& r) {
    r.Field("damage", &MushroomDamage::damage);
}

void MushroomDamage::OnStart() {
    shailushay = FindObjectOfType<Shailushay>();
}

void MushroomDamage::OnDestroy() {
    // A boss already gone, or going with the same scene, takes nothing.
    if (!shailushay || GetObject().GetScene()->IsClosing() ||
        shailushay->GetObject().IsBeingDestroyed())
        return;
    shailushay->TakeDamage(damage);
}
