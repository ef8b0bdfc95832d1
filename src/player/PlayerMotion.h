#pragma once

#include <glm/vec3.hpp>

// The arithmetic of the player's drive, apart from the body it acts on.

// The body's velocity with its flat (x, z) part held to `cap`; the vertical part never changes.
glm::vec3 CapFlatSpeed(glm::vec3 velocity, float cap);

// The drive force for a stick reading: only its direction counts, so a slight deflection pushes as
// hard as a full one; airborne the force is scaled by `airMultiplier`.
glm::vec3 DriveForce(glm::vec3 forward, glm::vec3 right, float vertical, float horizontal,
                     float moveSpeed, bool grounded, float airMultiplier);
