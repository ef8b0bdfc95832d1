/*
 * World-space box tests and measures, which need min to be no greater than max on each axis.
 */
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    // Points on the faces count as inside.
    bool Contains(glm::vec3 p) const {
        return glm::all(glm::lessThanEqual(min, p)) && glm::all(glm::lessThanEqual(p, max));
    }
    glm::vec3 ClosestPoint(glm::vec3 p) const { return glm::clamp(p, min, max); }
};
