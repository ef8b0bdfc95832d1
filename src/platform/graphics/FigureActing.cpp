/*
 * Translates the animator's current state and normalized time into the attack, hit and death
 * fractions of a FigureMotion.
 */
#include "platform/graphics/FigureActing.h"

#include <cmath>
#include <string_view>

#include <glm/common.hpp>

#include "platform/animation/Animator.h"

namespace {

// How far through the state named `state` the animator is, 0 … 1, or −1 when it is elsewhere.
float Share(const Animator& animator, std::string_view state, bool holds) {
    if (!animator.IsInState(state)) return -1.0f;
    const float t = animator.GetCurrentNormalizedTime();
    // At time 2.25 a holding state gives 1, a looping one 0.25.
    return holds ? glm::min(t, 1.0f) : t - std::floor(t);
}

}  // namespace

void FigureActing::Read(const Animator* animator, FigureMotion& motion) {
    // Cleared first, so a null animator leaves no action running.
    motion.attack = motion.hit = motion.death = -1.0f;
    if (!animator) return;
    motion.attack = Share(*animator, "attack", false);
    // Tried only when the beast is not in "attack".
    if (motion.attack < 0.0f && motion.kind == MeshKind::Beast)
        motion.attack = Share(*animator, "growing", true);
    motion.hit = Share(*animator, "hit", false);
    motion.death = Share(*animator, "death", true);
}
