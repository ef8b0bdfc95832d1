#pragma once

#include <glm/vec3.hpp>

#include "enemies/WalkPointPatrol.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class NavAgent;

// An island enemy: patrols random walk points, runs at the player in sight, stands and hits in
// reach, and dies half a second after its health runs out. Sits on the root of its hierarchy,
// whose colliders are tagged "Enemy", so weapons find it from whatever collider they touch.
class Enemy : public Component {
public:
    Ref<NavAgent> agent;
    Ref<Transform> player;
    LayerMask whatIsGround = LayerMask::None();
    LayerMask whatIsPlayer = LayerMask::None();
    glm::vec3 walkPoint{0};
    bool walkPointSet = false;
    float walkPointRange = 0;
    float timeBetweenAttacks = 0;
    bool alreadyAttacked = false;
    float sightRange = 0;
    float attackRange = 0;
    bool playerInSightRange = false;
    bool playerInAttackRange = false;
    float health = 0;
    int damage = 0;
    TemplateRef deathEffect;

    static void Reflect(Reflector<Enemy>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void TakeDamage(int amount);
    void ResetAttack();
    void DestroyEnemy();

    void Patroling();
    void SearchWalkPoint();
    void ChasePlayer();
    void AttackPlayer();

protected:
    void OnCreate() override;

private:
    WalkPointPatrol Patrol();
    int lastMode = -1;  // what the trace was last told the enemy does: patrol, chase, attack
};
