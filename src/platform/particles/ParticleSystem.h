#pragma once

#include "platform/math/Vector.h"
#include "platform/particles/ParticleCollisionQuery.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/scene/ServedList.h"
#include "platform/scene/Subsystem.h"

// Steps every active ParticleEffect of the world once a frame by the scaled frame time, then
// delivers that frame's particle hits (see ParticleEffect), after all effects have moved.
class ParticleSystem : public Subsystem {
public:
    ~ParticleSystem() override;
    // The current world's particle system, or null when it has none.
    static ParticleSystem* Current();

    void SetCollisionQuery(ParticleCollisionQuery q) { query = std::move(q); }
    void SetGravity(Vector3 g) { gravity = g; }
    Vector3 Gravity() const { return gravity; }

    void Update(double deltaTime) override;
    // The effects it steps: every enabled one on an active object.
    ServedList<ParticleEffect>& Effects() { return effects; }

private:
    ParticleCollisionQuery query;
    ServedList<ParticleEffect> effects;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
};
