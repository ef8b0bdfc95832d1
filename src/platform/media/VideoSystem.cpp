/*
 * Steps the listed players by the clock's unscaled frame time. Update ignores its own argument, so
 * a scaled step passed there has no effect on video.
 */
#include "platform/media/VideoSystem.h"

#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/World.h"

VideoSystem::~VideoSystem() {
    CachedSubsystem<VideoSystem>::Forget(this);
}

VideoSystem* VideoSystem::Current() {
    return CachedSubsystem<VideoSystem>::Find();
}

void VideoSystem::Update(double) {
    const double seconds = World::Current().GetClock().unscaledDeltaTime;
    players.ForEach([seconds](VideoPlayer* player) {
        if (player->IsActiveAndEnabled()) player->Advance(seconds);
    });
}
