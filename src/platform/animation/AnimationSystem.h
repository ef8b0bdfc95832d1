#pragma once

#include "platform/scene/Subsystem.h"

// Steps every active Animator of the world once a frame by the scaled frame time.
class AnimationSystem : public Subsystem {
public:
    void Update(double deltaTime) override;
};
