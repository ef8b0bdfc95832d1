/*
 * Runs the loop the bosses share: each tick updates the health bar, tests two spheres for the
 * player and passes the answers to Choose, which patrols, chases or attacks. Chasing starts a
 * derived class's move while isAttacking is clear; close hits have their own lock,
 * alreadyAttacked, which a delayed call releases. Damage that uses up the health schedules
 * DestroyEnemy, which leaves the death clones behind. Strike is a routine that a derived move can
 * await for one bolt of lightning.
 */
#include "enemies/BossBase.h"

#include <glm/geometric.hpp>

#include "audio/MusicManager.h"
#include "enemies/CombatLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"
#include "platform/ui/Slider.h"
#include "player/PlayerHealth.h"

namespace {
const glm::quat kNoRotation(1, 0, 0, 0);
}

void BossBase::Say(const std::string& what) const {
    Log::Info(GetObject().Name() + " " + what);
}

void BossBase::Tick() {
    // The slider clamps what it shows; a boss without full health set shows nothing new.
    if (healthSlider && startHealth != 0) healthSlider->SetValue(health / startHealth);
    const glm::vec3 at = GetTransform().Position();
    Choose(Physics::CheckSphere(at, sightRange, whatIsPlayer),
           Physics::CheckSphere(at, attackRange, whatIsPlayer));
}

void BossBase::Choose(bool inSight, bool inAttack) {
    playerInSightRange = inSight;
    playerInAttackRange = inAttack;
    // In attack range but out of sight matches none of the three cases, so nothing new is ordered
    // in that frame.
    if (!inSight && !inAttack) Patroling();
    if (inSight && !inAttack) ChasePlayer();
    if (inSight && inAttack) AttackPlayer();
}

WalkPointPatrol BossBase::Patrol() {
    return {walkPoint, walkPointSet, walkPointRange, whatIsGround};
}

void BossBase::Patroling() {
    Patrol().Step(GetTransform(), agent.Get());
}

void BossBase::SearchWalkPoint() {
    Patrol().SearchWalkPoint(GetTransform());
}

void BossBase::ChasePlayer() {
    if (agent && player) agent->SetDestination(player->Position());
    if (isAttacking) return;
    // The flag goes up before StartMove, because the move clears it when done; set afterwards, it
    // could overwrite that and block further moves.
    isAttacking = true;
    StartMove();
}

void BossBase::AttackPlayer() {
    Transform& self = GetTransform();
    // Its own position as the destination keeps the boss where it stands while it hits.
    if (agent) agent->SetDestination(self.Position());
    if (!player) return;
    const glm::vec3 target = player->Position();
    // The target is given the boss's own height, so the boss turns to face the player without
    // tilting up or down.
    self.LookAt({target.x, self.Position().y, target.z});
    if (alreadyAttacked) return;
    PlayerHealth* h = player->GetObject().GetComponent<PlayerHealth>();
    if (!h) return;
    h->TakeDamage(static_cast<float>(damage));
    alreadyAttacked = true;
    CallLater("ResetAttack", timeBetweenAttacks);
}

void BossBase::ResetAttack() {
    alreadyAttacked = false;
}

void BossBase::TakeDamage(int amount) {
    health -= static_cast<float>(amount);
    Say("took " + std::to_string(amount) + ", health " + CombatNumber(health));
    if (health <= 0) CallLater("DestroyEnemy", 0.5f);
}

void BossBase::DestroyEnemy() {
    // Two deadly hits make two calls due together; the boss dies once.
    if (World::Current().IsDestroyPending(GetObject())) return;
    Say("died");
    const glm::vec3 at = GetTransform().Position();
    if (deathEffect) Clone(deathEffect, at, kNoRotation);
    if (finalMushroom) Clone(finalMushroom, at, kNoRotation);
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(0);
    Destroy(GetObject());
}

glm::vec3 BossBase::RandomPointInBox(glm::vec3 size) const {
    const glm::vec3 centre =
        player ? glm::vec3(player->Position().x, LightningHeight(), player->Position().z)
               : glm::vec3(0, LightningHeight(), 0);
    const float x = Random::Value();
    const float y = Random::Value();
    const float z = Random::Value();
    // Taking 0.5 off each draw centres the box: with a size of 15, a draw of 0 gives -7.5 and one
    // of 0.75 gives 3.75. A size of 0 leaves that axis at the centre.
    return centre + glm::vec3((x - 0.5f) * size.x, (y - 0.5f) * size.y, (z - 0.5f) * size.z);
}

glm::vec3 BossBase::OnGround(glm::vec3 p) const {
    // The fixed height suits a fight on flat ground at that height; wherever ground lies under
    // the point (a raised arena, a hill), the strike lands on it instead of inside it.
    constexpr float kAbove = 4;
    constexpr float kReach = 60;
    // The ray starts relative to the player's height, not the point's: for a player at 2 it runs
    // from 6 down to -54. If it hits nothing, the point keeps the height it came with.
    const float from = (player ? player->Position().y : p.y) + kAbove;
    RaycastHit hit;
    if (Physics::Raycast({p.x, from, p.z}, {0, -1, 0}, kReach, whatIsGround, hit))
        p.y = hit.point.y;
    return p;
}

Routine BossBase::Strike() {
    // The point is fixed before the wait, so the lightning lands where the warning stood even if
    // the player has moved on.
    const glm::vec3 p = OnGround(RandomPointInBox({15, 0, 15}));
    if (preLightning) Clone(preLightning, p, kNoRotation);
    co_await Wait(1);
    if (lightning) Clone(lightning, p, kNoRotation);
    CloneMagicSound();
}

void BossBase::CloneMagicSound() {
    if (magicSound && attackPosNormal) Clone(magicSound, attackPosNormal->Position(), kNoRotation);
}
