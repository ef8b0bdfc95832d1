/*
 * Ties the burger's food to the code lock. FoodActivator starts OnBurgerDestroyed as a routine on
 * this component, so the wait does not depend on the food object that is being destroyed.
 */
#include "story/BurgerBehaviour.h"

#include "enemies/TrotilSpawner.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "story/LockUI.h"

void BurgerBehaviour::Reflect(Reflector<BurgerBehaviour>& r) {
    r.Field("burgerUsual", &BurgerBehaviour::burgerUsual)
        .Field("burgerUnusual", &BurgerBehaviour::burgerUnusual)
        .Field("spawner", &BurgerBehaviour::spawner)
        .Field("lockUI", &BurgerBehaviour::lockUI)
        .Method("OnBurgerDestroyed", &BurgerBehaviour::OnBurgerDestroyed);
}

Routine BurgerBehaviour::OnBurgerDestroyed() {
    Log::Info("BurgerBehaviour: the food is gone, dynamite falls");
    if (spawner) spawner->SetEnabled(true);
    // The spawner runs for the length of this wait; the lock is told only after it is off again.
    co_await Wait(15.5);
    if (spawner) spawner->SetEnabled(false);
    if (lockUI) lockUI->OnFoodKilled();
}

// The swap is one-way: leaving the volume does not restore the usual look.
void BurgerBehaviour::OnVolumeEnter(Collider& other) {
    if (!other.GetObject().CompareTag("Player")) return;
    if (burgerUsual) burgerUsual->SetActive(false);
    if (burgerUnusual) burgerUnusual->SetActive(true);
}
