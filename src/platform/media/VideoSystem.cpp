#include "platform/media/VideoSystem.h"

#include "platform/media/VideoPlayer.h"
#include "platform/scene/World.h"

void VideoSystem::Update(double) {
    const double seconds = World::Current().GetClock().unscaledDeltaTime;
    for (VideoPlayer* player : World::Current().FindObjectsOfType<VideoPlayer>())
        if (player->IsActiveAndEnabled()) player->Advance(seconds);
}
