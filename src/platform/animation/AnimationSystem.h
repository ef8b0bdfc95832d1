#pragma once

#include "platform/animation/Animator.h"
#include "platform/scene/ServedList.h"
#include "platform/scene/Subsystem.h"

// Steps every active Animator of the world once a frame by the scaled frame time.
class AnimationSystem : public Subsystem {
public:
    ~AnimationSystem() override;
    // The current world's animation system, or null when it has none.
    static AnimationSystem* Current();

    void Update(double deltaTime) override;
    // The animators it steps: every enabled one on an active object.
    ServedList<Animator>& Animators() { return animators; }

private:
    ServedList<Animator> animators;
};
