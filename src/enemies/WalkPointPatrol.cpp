#include "enemies/WalkPointPatrol.h"

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavPath.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {

// A walker on the navigation mesh takes only points it can get to: one on a ledge, an islet or
// behind a fence would send it to the nearest reachable spot, where it would stand for good
// without ever arriving.
bool Reachable(Transform& self, glm::vec3 point) {
    if (!self.GetObject().GetComponent<NavAgent>()) return true;
    // Kept from call to call (the game runs on one thread), so its corners keep their room: a
    // patrol that finds no ground or no way asks again every frame.
    static NavPath path;
    return Navigation::Get().CalculatePath(self.Position(), point, path) &&
           path.status == NavPathStatus::Complete;
}

}  // namespace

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
    if (Physics::Raycast(walkPoint, -self.Up(), 2, whatIsGround) && Reachable(self, walkPoint))
        walkPointSet = true;
}
