/*
 * Makes ParticleEffect known to the scene reflector under that name.
 */
#include "platform/particles/ParticleTypes.h"

#include "platform/particles/ParticleEffect.h"
#include "platform/scene/Reflector.h"

void RegisterParticleTypes() {
    RegisterType<ParticleEffect>("ParticleEffect");
}
