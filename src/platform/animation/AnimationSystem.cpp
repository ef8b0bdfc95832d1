#include "platform/animation/AnimationSystem.h"

#include "platform/scene/CachedSubsystem.h"

AnimationSystem::~AnimationSystem() {
    CachedSubsystem<AnimationSystem>::Forget(this);
}

AnimationSystem* AnimationSystem::Current() {
    return CachedSubsystem<AnimationSystem>::Find();
}

void AnimationSystem::Update(double deltaTime) {
    // An animation event may switch other animators off; each is checked when its turn comes.
    animators.ForEach([deltaTime](Animator* animator) {
        if (animator->IsActiveAndEnabled()) animator->Advance(deltaTime);
    });
}
