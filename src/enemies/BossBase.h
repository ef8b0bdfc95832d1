#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "enemies/WalkPointPatrol.h"
#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class NavAgent;
class Slider;

// What both bosses share: patrol, chase and close-range hits chosen every frame from a sight and
// an attack sphere, a health bar, moves started on chase frames while none runs, and a death that
// leaves an effect and the final mushroom half a second after the health runs out. Each boss says
// what a chase frame starts, how high its lightning strikes and what its hits deal.
class BossBase : public Component {
public:
    LayerMask whatIsGround = LayerMask::None();
    LayerMask whatIsPlayer = LayerMask::None();
    glm::vec3 walkPoint{0};
    bool walkPointSet = false;
    float walkPointRange = 0;
    float timeBetweenAttacks = 0;
    bool isAttacking = false;
    bool alreadyAttacked = false;
    float sightRange = 0;
    float attackRange = 0;
    bool playerInSightRange = false;
    bool playerInAttackRange = false;
    float startHealth = 0;
    float health = 0;
    int damage = 0;
    TemplateRef stick;
    TemplateRef preLightning;
    TemplateRef lightning;
    Ref<Transform> attackPosNormal;
    Ref<Transform> attackPosDown;
    TemplateRef magicSound;
    TemplateRef deathEffect;
    TemplateRef finalMushroom;
    Ref<Slider> healthSlider;
    Ref<NavAgent> agent;
    Ref<Transform> player;

    // The fields and operations both bosses name the same in scene files.
    template <class T>
    static void ReflectShared(Reflector<T>& r);

    static constexpr Phases kPhases = Phases::Tick;
    void Tick();
    void TakeDamage(int amount);
    void ResetAttack();
    void DestroyEnemy();
    // The frame's choice, given this frame's two sphere tests.
    void Choose(bool inSight, bool inAttack);

protected:
    // A chase frame with no move running: start one.
    virtual void StartMove() = 0;
    // The height the lightning strikes at.
    virtual float LightningHeight() const = 0;

    // A point of a box of `size` centred on the player at the lightning height; the x, y and z
    // draws are taken in this order.
    glm::vec3 RandomPointInBox(glm::vec3 size) const;
    // The point moved onto the ground under it, if any ground lies below the player's height.
    glm::vec3 OnGround(glm::vec3 p) const;
    // Warns at a point round the player, strikes there a second later.
    Routine Strike();
    void CloneMagicSound();
    void Say(const std::string& what) const;

private:
    void Patroling();
    void SearchWalkPoint();
    WalkPointPatrol Patrol();
    void ChasePlayer();
    void AttackPlayer();
};
