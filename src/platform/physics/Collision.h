#pragma once

#include <glm/vec3.hpp>

class Collider;
class RigidBody;
class SceneObject;

// What a component learns when its object starts touching another one. The pointers are valid
// during the callback only; keep a Ref to anything needed later.
struct Collision {
    Collider* collider = nullptr;      // the other object's collider
    Collider* thisCollider = nullptr;  // this side's collider
    RigidBody* rigidBody = nullptr;    // the other side's body, or null for a static collider
    glm::vec3 point{0};                // a contact point in world space
    glm::vec3 normal{0};            // the contact normal, pointing from the other side to this one
    glm::vec3 relativeVelocity{0};  // this side's velocity minus the other's, as they met

    SceneObject& GetObject() const;  // the other collider's object
};
