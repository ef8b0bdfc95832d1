/*
 * Puts the engine layer together: one function registers the component types module by module, the
 * other gives a world its own set of subsystems. Both are ordered lists, so moving a line changes
 * the order in which things run.
 */
#include "platform/Engine.h"

#include <memory>

#include "platform/ads/AdsStandIn.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/graphics/GraphicsTypes.h"
#include "platform/graphics/RenderLists.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/VideoSystem.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/particles/PhysicsParticleQuery.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

void RegisterEngineTypes() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterUiTypes();
    RegisterGraphicsTypes();
    RegisterAnimationTypes();
    RegisterParticleTypes();
    RegisterAudioTypes();
    RegisterMediaTypes();
}

// Each call makes new subsystems and hands them over as unique pointers, so no two worlds share
// one.
void InstallEngineSubsystems(World& world) {
    // Phase 6 runs subsystems in this order: animation events before the sounds they start.
    world.AddSubsystem(std::make_unique<PhysicsWorld>());
    world.AddSubsystem(std::make_unique<Navigation>());
    world.AddSubsystem(std::make_unique<UiSystem>());
    world.AddSubsystem(std::make_unique<AnimationSystem>());
    // The collision query is plugged in here, which is where particles and physics are joined.
    world.AddSubsystem(std::make_unique<ParticleSystem>())
        .SetCollisionQuery(MakePhysicsParticleQuery());
    world.AddSubsystem(std::make_unique<AudioSystem>());
    world.AddSubsystem(std::make_unique<VideoSystem>());
    // Its constructor reads the advertising settings, so a broken settings file can be reported
    // from here.
    world.AddSubsystem(std::make_unique<AdsStandIn>());
    world.AddSubsystem(std::make_unique<RenderLists>());
}
