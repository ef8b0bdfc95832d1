#include "story/FoodActivator.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "story/BurgerBehaviour.h"

void FoodActivator::Reflect(Reflector<FoodActivator>& r) {
    r.Field("burger", &FoodActivator::burger);
}

void FoodActivator::OnDestroy() {
    // Only the food's own end sets the burger off, not the scene closing or the burger going too.
    if (!burger || GetObject().GetScene()->IsClosing() || burger->GetObject().IsBeingDestroyed())
        return;
    burger->StartRoutine(burger->OnBurgerDestroyed());
}
