#pragma once

#include "platform/media/VideoPlayer.h"
#include "platform/scene/ServedList.h"
#include "platform/scene/Subsystem.h"

// Advances every playing VideoPlayer of the world by the real frame time.
class VideoSystem : public Subsystem {
public:
    ~VideoSystem() override;
    // The current world's video system, or null when it has none.
    static VideoSystem* Current();

    void Update(double deltaTime) override;
    // The players it advances: every enabled one on an active object.
    ServedList<VideoPlayer>& Players() { return players; }

private:
    ServedList<VideoPlayer> players;
};
