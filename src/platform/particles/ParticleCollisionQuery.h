#pragma once

#include <functional>
#include <optional>

#include "platform/math/Vector.h"
#include "platform/scene/LayerMask.h"

class SceneObject;

// The path of one particle during one step: a sphere of `radius` moving from `from` to `to`.
struct ParticleRay {
    Vector3 from = Vector3Zero();
    Vector3 to = Vector3Zero();
    float radius = 0;
    LayerMask mask;
};

// Where a particle's path first meets a solid collider (volumes are not hit).
struct ParticleHit {
    SceneObject* object = nullptr;  // the collider's object
    Vector3 point = Vector3Zero();  // the sphere's centre at contact
    Vector3 normal = Vector3Up();
};

// How particles ask the physics world what they run into: a sphere cast along the ray that
// returns the nearest hit, or nothing. The game's start-up wires it to the physics queries;
// without one, particles pass through everything.
using ParticleCollisionQuery = std::function<std::optional<ParticleHit>(const ParticleRay&)>;
