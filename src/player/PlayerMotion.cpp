/*
 * Computes the player's capped velocity and drive force from plain values, without touching a
 * body.
 */
#include "player/PlayerMotion.h"

#include <cmath>

#include "platform/math/Vector.h"

glm::vec3 CapFlatSpeed(glm::vec3 velocity, float cap) {
    const glm::vec3 flat(velocity.x, 0, velocity.z);
    if (std::sqrt(flat.x * flat.x + flat.z * flat.z) <= cap) return velocity;
    // With a cap of 5, (6, -4, 8) has flat speed 10 and becomes (3, -4, 4).
    const glm::vec3 limited = Normalized(flat) * cap;
    return {limited.x, velocity.y, limited.z};
}

glm::vec3 DriveForce(glm::vec3 forward, glm::vec3 right, float vertical, float horizontal,
                     float moveSpeed, bool grounded, float airMultiplier) {
    const glm::vec3 n = Normalized(forward * vertical + right * horizontal);
    return grounded ? n * moveSpeed * 10.0f : n * moveSpeed * 10.0f * airMultiplier;
}
