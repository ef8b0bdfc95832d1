#include "story/FoodActivator.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "story/BurgerBehaviour.h"

void FoodActivator::Reflect(Reflector<FoodActivator>& r) {
    r.Field("burger", &FoodActivator::burger);
}

void FoodActivator::OnDestroy() {
    // A burger that goes in the same destruction starts nothing.
    if (!burger || burger->GetObject().IsBeingDestroyed() ||
        World::Current().IsDestroyPending(burger->GetObject()))
        return;
    burger->StartRoutine(burger->OnBurgerDestroyed());
}
