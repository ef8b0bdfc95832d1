#include "platform/Engine.h"

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/media/MediaTypes.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/World.h"

void RegisterEngineTypes() {
    RegisterAudioTypes();
    RegisterMediaTypes();
}

void InstallEngineSubsystems(World& world) {
    world.AddSubsystem(std::make_unique<AudioSystem>());
    world.AddSubsystem(std::make_unique<VideoSystem>());
}
