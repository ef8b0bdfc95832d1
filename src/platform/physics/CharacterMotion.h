#pragma once

#include <glm/vec3.hpp>

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;
class CharacterController;

// One Move of a character controller: out of any overlap first, then up by the step height, across
// (sliding along walls, climbing walkable slopes), then down by the step height and the fall,
// stopping on walkable ground. Sweeps the capsule through the Bullet world; volumes, the
// controller itself and objects without contact response are passed through.
class CharacterMotion {
public:
    CharacterMotion(btCollisionWorld& world, CharacterController& controller,
                    btCollisionObject& self);

    // The capsule's new centre after moving from `start` by `motion`.
    glm::vec3 Move(glm::vec3 start, glm::vec3 motion);
    int Flags() const { return flags; }

private:
    glm::vec3 Recover(glm::vec3 position);
    // Sweeps the capsule from `from` to `to`; false when nothing is in the way.
    bool Sweep(glm::vec3 from, glm::vec3 to, float& fraction, glm::vec3& normal);
    glm::vec3 Slide(glm::vec3 position, glm::vec3 motion, int iterations, bool across);
    void Note(glm::vec3 normal);

    btCollisionWorld& world;
    CharacterController& controller;
    btCollisionObject& self;
    const btConvexShape& shape;
    float cosSlope;
    int flags = 0;
};
