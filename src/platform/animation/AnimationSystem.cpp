#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/scene/World.h"

void AnimationSystem::Update(double deltaTime) {
    // An animation event may switch other animators off; each is checked when its turn comes.
    for (Animator* animator : World::Current().FindObjectsOfType<Animator>())
        if (animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
}
