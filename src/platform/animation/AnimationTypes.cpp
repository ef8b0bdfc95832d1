/*
 * Makes Animator known under the name scene files use for it.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Reflector.h"

void RegisterAnimationTypes() {
    RegisterType<Animator>("Animator");
}
