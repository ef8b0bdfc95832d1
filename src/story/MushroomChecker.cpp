/*
 * Polls two spheres each tick, one at the opening point and one at the closing point, and drives
 * the gate's animator from the results. The first runs the mushroom and sabre check and a one-time
 * checkpoint; the second sets the closing flag and disables the component, which ends the polling.
 * The collector is looked up once at start, and without it the opening branch does nothing.
 */
#include "story/MushroomChecker.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "player/PlayerController.h"
#include "story/MenuExit.h"
#include "story/MushroomCollector.h"
#include "story/ProgressCheckpoint.h"

void MushroomChecker::Reflect(Reflector<MushroomChecker>& r) {
    r.Field("sable", &MushroomChecker::sable)
        .Field("openingPoint", &MushroomChecker::openingPoint)
        .Field("closingPoint", &MushroomChecker::closingPoint)
        .Field("gateAnimator", &MushroomChecker::gateAnimator)
        .Field("whatIsPlayer", &MushroomChecker::whatIsPlayer)
        .Field("sightRange", &MushroomChecker::sightRange)
        .Field("mushroomsRequired", &MushroomChecker::mushroomsRequired)
        .Method("CheckForMushrooms", &MushroomChecker::CheckForMushrooms)
        .Method("CloseGate", &MushroomChecker::CloseGate);
}

void MushroomChecker::OnStart() {
    collector = FindObjectOfType<MushroomCollector>();
}

void MushroomChecker::Tick() {
    // A point left unset skips its own test only; the other one still runs.
    const bool near =
        openingPoint && Physics::CheckSphere(openingPoint->Position(), sightRange, whatIsPlayer);
    const bool past =
        closingPoint && Physics::CheckSphere(closingPoint->Position(), sightRange, whatIsPlayer);
    Handle(near, past);
}

void MushroomChecker::Handle(bool near, bool past) {
    playerNearGate = near;
    playerPastGate = past;
    // Both flags can be true in one tick; opening goes first, so the checkpoint is still written
    // before CloseGate disables the component.
    if (playerNearGate) CheckForMushrooms();
    if (playerPastGate) CloseGate();
}

void MushroomChecker::CheckForMushrooms() {
    if (!collector) return;
    if (collector->mushrooms >= mushroomsRequired && sable && sable->ActiveInHierarchy() &&
        gateAnimator)
        gateAnimator->SetBool("hasMushrooms", true);
    // The checkpoint does not depend on the gate opening: a player who arrives with too few
    // mushrooms gets it too.
    if (alreadySaved) return;
    alreadySaved = true;
    // The exit supplies the list of mushrooms to store; without one the list is empty and just the
    // count and position are saved.
    const MenuExit* exit = FindObjectOfType<MenuExit>(true);
    SaveProgressCheckpoint(collector->GetComponent<PlayerController>(), collector.Get(),
                           exit ? exit->mushrooms : std::vector<Ref<Mushroom>>{},
                           CheckpointOrder::MushroomsFirst);
}

void MushroomChecker::CloseGate() {
    if (gateAnimator) gateAnimator->SetBool("pastGate", true);
    SetEnabled(false);
}
