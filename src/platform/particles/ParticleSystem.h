#pragma once

#include "platform/math/Vector.h"
#include "platform/particles/ParticleCollisionQuery.h"
#include "platform/scene/Subsystem.h"

// Steps every active ParticleEffect of the world once a frame by the scaled frame time, then
// delivers that frame's particle hits (see ParticleEffect), after all effects have moved.
class ParticleSystem : public Subsystem {
public:
    void SetCollisionQuery(ParticleCollisionQuery q) { query = std::move(q); }
    void SetGravity(Vector3 g) { gravity = g; }
    Vector3 Gravity() const { return gravity; }

    void Update(double deltaTime) override;

private:
    ParticleCollisionQuery query;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
};
