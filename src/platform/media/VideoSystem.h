#pragma once

#include "platform/scene/Subsystem.h"

// Advances every playing VideoPlayer of the world by the real frame time.
class VideoSystem : public Subsystem {
public:
    void Update(double deltaTime) override;
};
