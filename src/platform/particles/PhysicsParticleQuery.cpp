/*
 * Answers a particle's path with the nearest solid collider on it, by casting rays that restart
 * just behind each trigger until one hits something solid, misses, or uses up the path or the
 * eight casts.
 */
#include "platform/particles/PhysicsParticleQuery.h"

#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/SceneObject.h"

ParticleCollisionQuery MakePhysicsParticleQuery() {
    return [](const ParticleRay& ray) -> std::optional<ParticleHit> {
        glm::vec3 origin = ray.from;
        const glm::vec3 path = ray.to - ray.from;
        float remaining = glm::length(path);
        // A particle that did not move has no direction, and dividing by zero would give NaN.
        if (remaining <= 0) return std::nullopt;
        const glm::vec3 dir = path / remaining;
        // Volumes are passed through; a handful of nested volumes is as deep as scenes go.
        for (int hops = 0; hops < 8 && remaining > 0; ++hops) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, dir, remaining + ray.radius, ray.mask, hit))
                return std::nullopt;
            if (hit.collider && !hit.collider->IsTrigger()) {
                ParticleHit out;
                out.object = &hit.collider->GetObject();
                out.normal = hit.normal;
                // Gives the particle's centre when its surface touches, one radius off the hit.
                out.point = hit.point + hit.normal * ray.radius;
                return out;
            }
            // Starting slightly past the trigger's surface keeps the next cast from meeting it
            // again.
            constexpr float kStep = 1e-3f;
            origin = hit.point + dir * kStep;
            remaining -= hit.distance + kStep;
        }
        return std::nullopt;
    };
}
