#include "story/MushroomChecker.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Physics.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "player/PlayerController.h"
#include "state/MenuExit.h"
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
    if (!openingPoint || !closingPoint) return;
    Handle(Physics::CheckSphere(openingPoint->Position(), sightRange, whatIsPlayer),
           Physics::CheckSphere(closingPoint->Position(), sightRange, whatIsPlayer));
}

void MushroomChecker::Handle(bool near, bool past) {
    playerNearGate = near;
    playerPastGate = past;
    if (playerNearGate) CheckForMushrooms();
    if (playerPastGate) CloseGate();
}

void MushroomChecker::CheckForMushrooms() {
    if (!collector) return;
    if (collector->mushrooms >= mushroomsRequired && sable && sable->ActiveInHierarchy() &&
        gateAnimator)
        gateAnimator->SetBool("hasMushrooms", true);
    if (alreadySaved) return;
    alreadySaved = true;
    const MenuExit* exit = FindObjectOfType<MenuExit>(true);
    SaveProgressCheckpoint(collector->GetComponent<PlayerController>(), collector.Get(),
                           exit ? exit->mushrooms : std::vector<Ref<Mushroom>>{},
                           CheckpointOrder::MushroomsFirst);
}

void MushroomChecker::CloseGate() {
    if (gateAnimator) gateAnimator->SetBool("pastGate", true);
    SetEnabled(false);
}
