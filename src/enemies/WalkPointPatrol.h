#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/LayerMask.h"

class NavAgent;
class Transform;

// The patrol that enemies and bosses share: walk to a point drawn around where they stand (z
// before x), kept only when there is ground under it and, for one that walks on the navigation
// mesh, a whole way there; draw the next one on arrival.
struct WalkPointPatrol {
    glm::vec3& walkPoint;
    bool& walkPointSet;
    float walkPointRange;
    LayerMask whatIsGround;

    void Step(Transform& self, NavAgent* agent);
    void SearchWalkPoint(Transform& self);
};
