#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/ReflectorFwd.h"
#include "platform/scene/Template.h"

class NavAgent;

// Steals mushrooms: walks to the nearest one tagged "CentralMushroom", carries it home (where it
// first became active) and vanishes there with it. Killed while carrying, it leaves a new one.
class MushroomHunter : public Component {
public:
    Ref<NavAgent> agent;
    Ref<Transform> mushroomPos;
    Ref<Transform> closestMushroom;
    LayerMask whatIsGround = LayerMask::None();
    LayerMask whatIsMushroom = LayerMask::None();
    glm::vec3 walkPoint{0};
    bool walkPointSet = false;
    float sightRange = 0;
    float pickRange = 0;
    bool mushroomInSightRange = false;
    bool mushroomInPickRange = false;
    bool hasPicked = false;
    float health = 0;
    TemplateRef deathEffect;
    TemplateRef newMushroom;

    static void Reflect(Reflector<MushroomHunter>& r);
    void Tick();
    void FindClosestMushroom();
    void TakeDamage(int damage);
    void DestroyEnemy();

    void Patroling();
    void ChaseMushroom();
    void PickMushroom();

protected:
    void OnCreate() override;
    void OnStart() override;
};
