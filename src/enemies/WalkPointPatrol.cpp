#include "enemies/WalkPointPatrol.h"

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Transform.h"

void WalkPointPatrol::Step(Transform& self, NavAgent* agent) {
    if (!walkPointSet) SearchWalkPoint(self);
    if (walkPointSet && agent) agent->SetDestination(walkPoint);
    if (glm::length(self.Position() - walkPoint) < 1) walkPointSet = false;
}

void WalkPointPatrol::SearchWalkPoint(Transform& self) {
    const float dz = Random::Range(-walkPointRange, walkPointRange);
    const float dx = Random::Range(-walkPointRange, walkPointRange);
    const glm::vec3 at = self.Position();
    walkPoint = {at.x + dx, at.y, at.z + dz};
    if (Physics::Raycast(walkPoint, -self.Up(), 2, whatIsGround)) walkPointSet = true;
}
