#include "platform/graphics/FigurePose.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// A turn of `radians` about the x axis (forward and back) through `pivot`. Negative turns lift
// a part's lower end forward (+z); positive ones tip what is above the pivot forward.
glm::mat4 SwingAbout(glm::vec3 pivot, float radians) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    m = glm::rotate(m, radians, glm::vec3(1, 0, 0));
    return glm::translate(m, -pivot);
}

// A turn about the z axis (to the side) through `pivot`.
glm::mat4 RollAbout(glm::vec3 pivot, float radians) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    m = glm::rotate(m, radians, glm::vec3(0, 0, 1));
    return glm::translate(m, -pivot);
}

// How one kind of figure attacks: which arms move, how far they are drawn back (raised) before
// the blow and where the blow leaves them, and how far the whole figure leans back while it
// winds up and forward as it strikes, about its heels and its toes.
struct AttackStyle {
    bool rightArm = true;
    bool leftArm = false;
    float raised = -2.3f;
    float blow = -0.6f;
    float leanBack = 0.0f;
    float leanForward = 0.0f;
    glm::vec3 heels{0.0f, 0.0f, -0.15f};
    glm::vec3 toes{0.0f, 0.0f, 0.2f};
};

AttackStyle StyleOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Troll:  // the club, overhead and down, with the whole weight behind it
            return {true, false, -2.7f, -1.3f, 0.15f, 0.3f};
        case MeshKind::Gribman:  // both arms up, then the cap slammed down ahead
            return {true, true, -2.8f, -1.3f, 0.15f, 0.6f};
        case MeshKind::Hunter:  // a bend and a grab with both hands
            return {true, true, -0.4f, -1.5f, 0.05f, 0.7f};
        case MeshKind::Boss:  // both arms raised to call the sticks and the lightning, thrown out
            return {true, true, -2.9f, -1.5f, 0.25f, 0.15f};
        case MeshKind::Shailushay:  // a lunge with both arms ahead
            return {true, true, -1.2f, -1.9f, 0.3f, 0.45f};
        case MeshKind::Beast:  // rears on its hind legs and stamps down on the front ones
            return {
                false, false, 0.0f, 0.0f, 0.55f, 0.15f, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}};
        default:
            return {};
    }
}

float Smooth(float x) {
    x = glm::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// The turn of the attacking arms and the lean of the figure `t` (0 … 1) through an attack:
// drawn back until the strike, the blow in a tenth of a second's worth of it, then back to rest.
struct AttackFrame {
    float arm = 0.0f;
    float lean = 0.0f;  // negative: back about the heels; positive: forward about the toes
};

AttackFrame AttackAt(const AttackStyle& s, float t) {
    constexpr float kStrike = FigurePose::kAttackStrike;
    constexpr float kBlow = 0.12f;
    t = glm::clamp(t, 0.0f, 1.0f);
    if (t < kStrike) {
        const float u = Smooth(t / kStrike);
        return {s.raised * u, -s.leanBack * u};
    }
    if (t < kStrike + kBlow) {
        const float v = (t - kStrike) / kBlow;
        return {glm::mix(s.raised, s.blow, v), glm::mix(-s.leanBack, s.leanForward, v)};
    }
    const float w = 1.0f - Smooth((t - kStrike - kBlow) / (1.0f - kStrike - kBlow));
    return {s.blow * w, s.leanForward * w};
}

// The whole figure `fall` (0 … 1) of the way down.
glm::mat4 Fallen(MeshKind kind, float fall) {
    const float f = fall * fall;
    const float quarter = glm::half_pi<float>() * f;
    switch (kind) {
        case MeshKind::Troll:
            return SwingAbout(glm::vec3(0.0f, 0.0f, 0.3f), quarter);
        case MeshKind::Gribman:
            return RollAbout(glm::vec3(0.3f, 0.0f, 0.0f), -quarter);
        case MeshKind::Beast:
            return RollAbout(glm::vec3(0.6f, 0.0f, 0.0f), -quarter);
        case MeshKind::Shailushay:
            return glm::scale(SwingAbout(glm::vec3(0.0f), -0.35f * f),
                              glm::vec3(1.0f + 0.3f * f, 1.0f - 0.75f * f, 1.0f + 0.3f * f));
        default:
            return SwingAbout(glm::vec3(0.0f), -quarter);
    }
}

}  // namespace

FigurePose::Matrices FigurePose::Pose(const std::vector<glm::vec3>& pivots,
                                      const FigureMotion& motion) {
    auto pivot = [&](int part) {
        return static_cast<size_t>(part) < pivots.size() ? pivots[static_cast<size_t>(part)]
                                                         : glm::vec3(0.0f);
    };
    const AttackStyle style = StyleOf(motion.kind);
    // Turns about x of each limb, added up from the walk, the attack and the hit.
    std::array<float, kFigureParts> turn{};
    const float walk = glm::clamp(motion.walk, 0.0f, 1.0f);
    if (walk > 0.0f) {
        const float swing = std::sin(motion.walkPhase) * walk;
        turn[kFigureLeftLeg] = -0.55f * swing;
        turn[kFigureRightLeg] = 0.55f * swing;
        turn[kFigureLeftArm] = 0.45f * swing;
        turn[kFigureRightArm] = -0.45f * swing;
    }
    glm::mat4 whole(1.0f);
    if (motion.attack >= 0.0f) {
        const AttackFrame a = AttackAt(style, motion.attack);
        // The attacking arms leave the walk's swing for the blow.
        if (style.rightArm) turn[kFigureRightArm] = a.arm;
        if (style.leftArm) turn[kFigureLeftArm] = a.arm;
        whole = a.lean < 0.0f ? SwingAbout(style.heels, a.lean) : SwingAbout(style.toes, a.lean);
    }
    // The body bobs twice a stride.
    whole = whole * glm::translate(
                        glm::mat4(1.0f),
                        glm::vec3(0.0f, std::abs(std::sin(motion.walkPhase)) * 0.05f * walk, 0.0f));
    if (motion.hit >= 0.0f) {
        // Thrown back about the heels, the arms flung up ahead, and back again.
        const float h = std::sin(glm::pi<float>() * glm::clamp(motion.hit, 0.0f, 1.0f));
        whole = SwingAbout(style.heels, -0.4f * h) * whole;
        turn[kFigureLeftArm] -= 0.9f * h;
        turn[kFigureRightArm] -= 0.9f * h;
    }
    if (motion.death >= 0.0f)
        whole = Fallen(motion.kind, glm::clamp(motion.death * 1.6f, 0.0f, 1.0f)) * whole;
    Matrices parts;
    for (int part = 0; part < kFigureParts; ++part) {
        const float t = turn[static_cast<size_t>(part)];
        parts[static_cast<size_t>(part)] = t == 0.0f ? whole : whole * SwingAbout(pivot(part), t);
    }
    return parts;
}
