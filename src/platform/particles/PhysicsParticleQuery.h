#pragma once

#include "platform/particles/ParticleCollisionQuery.h"

// Particle collisions answered by the physics world: the particle's path is cast as a ray
// (particles are small next to what they hit), passing through trigger volumes.
ParticleCollisionQuery MakePhysicsParticleQuery();
