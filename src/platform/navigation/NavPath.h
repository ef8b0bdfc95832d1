#pragma once

#include <glm/vec3.hpp>
#include <vector>

// How much of the way a path covers: all of it, up to the reachable point nearest the end, or
// none (no mesh near the start or the end).
enum class NavPathStatus { Complete, Partial, Invalid };

// A way over the navigation mesh as Navigation::CalculatePath found it.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<glm::vec3> corners;  // the start, every turn, the end

    // Along the corners, in metres.
    float Length() const;
};
