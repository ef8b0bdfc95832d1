/*
 * Runs a mushroom thief as a small state machine, evaluated afresh in Tick. Until something is
 * picked, two range checks choose between staying home, chasing and picking; afterwards hasPicked
 * sends it to walkPoint, the home stored by OnStart. Arrival with a mushroom and death both end in
 * DestroyEnemy, where hasPicked decides whether a new mushroom is left.
 */
#include "enemies/MushroomHunter.h"

#include <glm/geometric.hpp>
#include <limits>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void MushroomHunter::Reflect(Reflector<MushroomHunter>& r) {
    r.Field("mushroomPos", &MushroomHunter::mushroomPos)
        .Field("whatIsGround", &MushroomHunter::whatIsGround)
        .Field("whatIsMushroom", &MushroomHunter::whatIsMushroom)
        .Field("sightRange", &MushroomHunter::sightRange)
        .Field("pickRange", &MushroomHunter::pickRange)
        .Field("health", &MushroomHunter::health)
        .Field("deathEffect", &MushroomHunter::deathEffect)
        .Field("newMushroom", &MushroomHunter::newMushroom)
        .Method("FindClosestMushroom", &MushroomHunter::FindClosestMushroom)
        .Method("TakeDamage", &MushroomHunter::TakeDamage)
        .Method("DestroyEnemy", &MushroomHunter::DestroyEnemy);
}

void MushroomHunter::OnCreate() {
    agent = GetComponent<NavAgent>();
}

void MushroomHunter::OnStart() {
    walkPoint = GetTransform().Position();
}

void MushroomHunter::Tick() {
    FindClosestMushroom();
    const glm::vec3 at = GetTransform().Position();
    // The ranges are tested by layer but the target is found by tag, so a mushroom needs both to
    // be noticed and then walked to.
    mushroomInSightRange = Physics::CheckSphere(at, sightRange, whatIsMushroom);
    mushroomInPickRange = Physics::CheckSphere(at, pickRange, whatIsMushroom);
    if (hasPicked) {
        Patroling();
        return;
    }
    // With pickRange no larger than sightRange, exactly one of these three cases runs per frame.
    if (!mushroomInSightRange && !mushroomInPickRange) Patroling();
    if (mushroomInSightRange && !mushroomInPickRange) ChaseMushroom();
    if (mushroomInSightRange && mushroomInPickRange) PickMushroom();
}

void MushroomHunter::FindClosestMushroom() {
    const glm::vec3 at = GetTransform().Position();
    float best = std::numeric_limits<float>::infinity();
    Transform* found = nullptr;
    for (SceneObject* m : World::Current().FindAllWithTag("CentralMushroom")) {
        const glm::vec3 d = m->GetTransform().Position() - at;
        const float squared = glm::dot(d, d);
        // Squared lengths sort the same way as real ones and save the root: offsets (3, 0, 4) and
        // (0, 0, 6) give 25 and 36, so the first wins. On a tie the earlier one stays.
        if (squared < best) {
            best = squared;
            found = &m->GetTransform();
        }
    }
    if (found) closestMushroom = found;
}

void MushroomHunter::Patroling() {
    if (!walkPointSet && Physics::Raycast(walkPoint, -GetTransform().Up(), 2, whatIsGround))
        walkPointSet = true;
    if (walkPointSet && agent) agent->SetDestination(walkPoint);
    // Arrival means less than 5 units in a straight line, height included: an offset of (3, 0, 3)
    // is about 4.24 and counts, (3, 0, 4) is exactly 5 and does not.
    if (glm::length(GetTransform().Position() - walkPoint) >= 5) return;
    walkPointSet = false;
    // Home with a mushroom: both vanish, and no new mushroom is left.
    if (hasPicked) {
        // Cleared first, because DestroyEnemy would otherwise read it as a death while carrying
        // and clone a new mushroom.
        hasPicked = false;
        Log::Info("MushroomHunter " + GetObject().Name() + " got home with a mushroom");
        DestroyEnemy();
    }
}

void MushroomHunter::ChaseMushroom() {
    if (agent && closestMushroom) agent->SetDestination(closestMushroom->Position());
}

void MushroomHunter::PickMushroom() {
    hasPicked = true;
    if (!closestMushroom || !mushroomPos) return;
    if (closestMushroom->Parent() != mushroomPos.Get())
        Log::Info("MushroomHunter " + GetObject().Name() + " picked " +
                  closestMushroom->GetObject().Name());
    // As a child it follows mushroomPos from now on, so it is placed just once; Tick does not come
    // back here while hasPicked is set.
    closestMushroom->SetParent(mushroomPos.Get());
    closestMushroom->SetPosition(mushroomPos->Position());
    closestMushroom->SetRotation(mushroomPos->Rotation());
}

void MushroomHunter::TakeDamage(int damage) {
    health -= static_cast<float>(damage);
    if (health <= 0) DestroyEnemy();
}

void MushroomHunter::DestroyEnemy() {
    // A second lethal hit before the object is gone would otherwise repeat the effect and the new
    // mushroom.
    if (World::Current().IsDestroyPending(GetObject())) return;
    const glm::vec3 at = GetTransform().Position();
    if (deathEffect) Clone(deathEffect, at, glm::quat(1, 0, 0, 0));
    const bool leaves = hasPicked && newMushroom && Clone(newMushroom, at, glm::quat(1, 0, 0, 0));
    Log::Info("MushroomHunter " + GetObject().Name() +
              (leaves ? " died and left a new mushroom" : " died"));
    // A carried mushroom is a child and goes with the hunter.
    Destroy(GetObject());
}
