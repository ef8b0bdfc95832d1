#include "platform/graphics/FigurePose.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// A turn of `radians` about the x axis (forward and back) through `pivot`.
glm::mat4 SwingAbout(glm::vec3 pivot, float radians) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), pivot);
    m = glm::rotate(m, radians, glm::vec3(1, 0, 0));
    return glm::translate(m, -pivot);
}

}  // namespace

FigurePose::Matrices FigurePose::Pose(const std::vector<glm::vec3>& pivots,
                                      const FigureMotion& motion) {
    Matrices parts;
    parts.fill(glm::mat4(1.0f));
    auto pivot = [&](int part) {
        return static_cast<size_t>(part) < pivots.size() ? pivots[static_cast<size_t>(part)]
                                                         : glm::vec3(0.0f);
    };
    const float walk = glm::clamp(motion.walk, 0.0f, 1.0f);
    if (walk > 0.0f) {
        // Negative turns about x lift a part's lower end forward (+z).
        const float swing = std::sin(motion.walkPhase) * walk;
        parts[kFigureLeftLeg] = SwingAbout(pivot(kFigureLeftLeg), -0.55f * swing);
        parts[kFigureRightLeg] = SwingAbout(pivot(kFigureRightLeg), 0.55f * swing);
        parts[kFigureLeftArm] = SwingAbout(pivot(kFigureLeftArm), 0.45f * swing);
        parts[kFigureRightArm] = SwingAbout(pivot(kFigureRightArm), -0.45f * swing);
    }
    if (motion.attack >= 0.0f) {
        // Raised ahead, then brought down.
        const float t = glm::clamp(motion.attack, 0.0f, 1.0f);
        const float lift = t < 0.4f ? t / 0.4f : 1.0f - (t - 0.4f) / 0.6f;
        parts[kFigureRightArm] = SwingAbout(pivot(kFigureRightArm), -2.3f * lift);
    }
    // The body bobs twice a stride; hits and death tip the whole figure back about its feet.
    glm::mat4 whole =
        glm::translate(glm::mat4(1.0f),
                       glm::vec3(0.0f, std::abs(std::sin(motion.walkPhase)) * 0.05f * walk, 0.0f));
    if (motion.hit >= 0.0f)
        whole = SwingAbout(glm::vec3(0.0f), -0.35f * std::sin(glm::pi<float>() *
                                                              glm::clamp(motion.hit, 0.0f, 1.0f))) *
                whole;
    if (motion.death >= 0.0f) {
        const float fall = glm::clamp(motion.death * 1.6f, 0.0f, 1.0f);
        whole = SwingAbout(glm::vec3(0.0f), -glm::half_pi<float>() * fall * fall) * whole;
    }
    for (glm::mat4& m : parts) m = whole * m;
    return parts;
}
