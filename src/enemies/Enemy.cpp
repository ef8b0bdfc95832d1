/*
 * Runs a walking enemy as a choice made afresh each tick from two sphere tests: patrol, chase or
 * attack. The results stay in playerInSightRange and playerInAttackRange, where EnemyAnimation
 * reads them too, and an attack locks itself through alreadyAttacked until a delayed ResetAttack.
 * TakeDamage only schedules the death; DestroyEnemy then makes the effect and removes the object.
 * The agent and the player are looked up once in OnCreate, and the chase and the hit are skipped
 * when the player is missing.
 */
#include "enemies/Enemy.h"

#include <glm/geometric.hpp>

#include "enemies/CombatLog.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "player/PlayerHealth.h"

void Enemy::Reflect(Reflector<Enemy>& r) {
    r.Field("whatIsGround", &Enemy::whatIsGround)
        .Field("whatIsPlayer", &Enemy::whatIsPlayer)
        .Field("walkPointRange", &Enemy::walkPointRange)
        .Field("timeBetweenAttacks", &Enemy::timeBetweenAttacks)
        .Field("sightRange", &Enemy::sightRange)
        .Field("attackRange", &Enemy::attackRange)
        .Field("health", &Enemy::health)
        .Field("damage", &Enemy::damage)
        .Field("deathEffect", &Enemy::deathEffect)
        .Method("TakeDamage", &Enemy::TakeDamage)
        .Method("ResetAttack", &Enemy::ResetAttack)
        .Method("DestroyEnemy", &Enemy::DestroyEnemy);
}

void Enemy::OnCreate() {
    agent = GetComponent<NavAgent>();
    // The tagged object may sit below the top of its hierarchy, so the root is what gets followed;
    // AttackPlayer looks for PlayerHealth on the root as well.
    if (SceneObject* p = World::Current().FindWithTag("Player")) player = &p->Root().GetTransform();
}

void Enemy::Tick() {
    const glm::vec3 at = GetTransform().Position();
    // Whatever touches the smaller sphere touches the larger, so the smaller is tried only
    // against what the larger touches.
    const bool sightIsLarger = sightRange >= attackRange;
    bool inLarger = false, inSmaller = false;
    Physics::CheckNestedSpheres(at, sightIsLarger ? sightRange : attackRange,
                                sightIsLarger ? attackRange : sightRange, whatIsPlayer, inLarger,
                                inSmaller);
    // The answers are mapped back by which radius was larger: with sight 10 and attack 2 the
    // larger sphere is sight, with sight 3 and attack 5 it is attack.
    playerInSightRange = sightIsLarger ? inLarger : inSmaller;
    playerInAttackRange = sightIsLarger ? inSmaller : inLarger;
    // In the attack sphere but out of sight (a reach longer than the sight): nothing this frame.
    static constexpr const char* kModes[] = {"patrols", "chases", "attacks"};
    // The numbers index kModes and match the three cases below: neither flag gives 0, sight alone
    // 1, both 2. Attack range alone gives -1, which must not reach the array.
    const int mode =
        playerInAttackRange ? (playerInSightRange ? 2 : -1) : (playerInSightRange ? 1 : 0);
    // Only a change of mode is logged. A frame at -1 leaves lastMode alone, so going from 2 to -1
    // and back to 2 logs nothing new.
    if (mode >= 0 && mode != lastMode) {
        Log::Info("Enemy " + GetObject().Name() + " " + kModes[mode]);
        lastMode = mode;
    }
    if (!playerInSightRange && !playerInAttackRange) Patroling();
    if (playerInSightRange && !playerInAttackRange) ChasePlayer();
    if (playerInSightRange && playerInAttackRange) AttackPlayer();
}

WalkPointPatrol Enemy::Patrol() {
    return {walkPoint, walkPointSet, walkPointRange, whatIsGround};
}

void Enemy::Patroling() {
    Patrol().Step(GetTransform(), agent.Get());
}

void Enemy::SearchWalkPoint() {
    Patrol().SearchWalkPoint(GetTransform());
}

void Enemy::ChasePlayer() {
    if (agent && player) agent->SetDestination(player->Position());
}

void Enemy::AttackPlayer() {
    Transform& self = GetTransform();
    // Its own position as the destination holds the enemy in place during the attack.
    if (agent) agent->SetDestination(self.Position());
    if (!player) return;
    const glm::vec3 target = player->Position();
    // Using the enemy's own height for the target keeps it upright when the player stands higher
    // or lower.
    self.LookAt({target.x, self.Position().y, target.z});
    if (alreadyAttacked) return;
    if (PlayerHealth* h = player->GetObject().Root().GetComponent<PlayerHealth>())
        h->TakeDamage(static_cast<float>(damage));
    // This is set even if no PlayerHealth was found, so the cooldown runs, and EnemyAnimation sees
    // a blow, in either case.
    alreadyAttacked = true;
    CallLater("ResetAttack", timeBetweenAttacks);
}

void Enemy::ResetAttack() {
    alreadyAttacked = false;
}

void Enemy::TakeDamage(int amount) {
    health -= static_cast<float>(amount);
    Log::Info("Enemy " + GetObject().Name() + " took " + std::to_string(amount) + ", health " +
              CombatNumber(health));
    // The object outlives its health by half a second, which lets EnemyAnimation see the health
    // reach zero and start the death animation.
    if (health <= 0) CallLater("DestroyEnemy", 0.5f);
}

void Enemy::DestroyEnemy() {
    // Two deadly hits in one frame make two calls due together; the enemy dies once.
    if (World::Current().IsDestroyPending(GetObject())) return;
    Log::Info("Enemy " + GetObject().Name() + " died");
    if (deathEffect) Clone(deathEffect, GetTransform().Position(), glm::quat(1, 0, 0, 0));
    Destroy(GetObject());
}
