#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerMask.h"

class Collider;

// The game's physics queries and settings, on the current world. Queries see every simulated
// collider on the mask's layers, volumes included, at the poses of the last physics step (or of
// the last SyncTransforms): objects moved by code in between are seen where they were.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider along the ray within maxDistance. A ray that starts inside a collider
    // does not hit that collider.
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                        RaycastHit& hit);
    static bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::All());

    // The colliders touching the sphere, each once, in a fixed order.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius,
                                                LayerMask mask = LayerMask::All());
    static void OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                              std::vector<Collider*>& out);
    // Whether any collider touches the sphere.
    static bool CheckSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::All());
    // CheckSphere for two spheres about one centre (inner ≤ outer), searching the world once.
    static void CheckNestedSpheres(glm::vec3 center, float outer, float inner, LayerMask mask,
                                   bool& inOuter, bool& inInner);

    static glm::vec3 Gravity();
    // For the rest of the scene; a PhysicsSettings component sets it for a whole scene.
    static void SetGravity(glm::vec3 gravity);

    // Moves colliders and bodies whose transforms were changed by code, now.
    static void SyncTransforms();
};
