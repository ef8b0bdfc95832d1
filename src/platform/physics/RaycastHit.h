#pragma once

#include <glm/vec3.hpp>

class Collider;
class RigidBody;
class Transform;

// The nearest hit of a ray cast. The pointers are valid until the end of the frame at most;
// keep a Ref to anything needed later.
struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // the body the collider belongs to, if any

    Transform* GetTransform() const;  // the hit collider's transform
};
