#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

class Collider;

// One callback-worthy thing that happened to a pair of colliders. `a` has the lower id.
struct PhysicsEvent {
    enum class Kind : uint8_t { Exit, Enter, Stay, Collision };
    Kind kind = Kind::Stay;
    Collider* a = nullptr;
    Collider* b = nullptr;
    // For an exit because a collider left the simulation: that side, which hears nothing.
    Collider* gone = nullptr;
    // Collisions: a contact point, the normal from b towards a, a's velocity minus b's.
    glm::vec3 point{0};
    glm::vec3 normal{0};
    glm::vec3 relativeVelocity{0};
};

// Orders pairs: the lower collider id in the high half.
inline uint64_t PairKey(uint32_t idA, uint32_t idB) {
    return idA < idB ? (uint64_t{idA} << 32) | idB : (uint64_t{idB} << 32) | idA;
}
