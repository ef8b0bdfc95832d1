#include "frontend/ShadowVolume.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/ViewCamera.h"

namespace {

// The sun's view axes across its rays, fixed in the world: a focus moved along them by whole
// texels moves the map's picture by whole texels.
struct Axes {
    glm::vec3 toSun, right, up;
};

Axes SunAxes() {
    const glm::vec3 toSun = glm::normalize(ShadowVolume::kToSun);
    const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, -toSun));
    return {toSun, right, glm::cross(-toSun, right)};
}

}  // namespace

ShadowVolume ShadowVolume::Place(const ViewCamera& camera, int size, float distance) {
    ShadowVolume v;
    if (size <= 0 || distance <= 0.0f) return v;
    v.size = size;
    v.radius = distance * 0.5f;
    const glm::vec3 wanted = camera.position + camera.forward * v.radius * 0.8f;
    // A step of whole texels, a few percent of the box: the view never leaves the box's middle.
    const float texel = 2.0f * v.radius / static_cast<float>(size);
    const float step = texel * std::max(1.0f, std::floor(static_cast<float>(size) / kStepsAcross));
    const Axes a = SunAxes();
    // Along the rays only the depths' origin moves, which a coarser step keeps still too.
    const auto snap = [&wanted](glm::vec3 axis, float by) {
        return std::floor(glm::dot(wanted, axis) / by + 0.5f) * by;
    };
    v.focus = a.right * snap(a.right, step) + a.up * snap(a.up, step) +
              a.toSun * snap(a.toSun, step * 8.0f);
    return v;
}

bool ShadowVolume::Reaches(glm::vec3 center, float sphereRadius) const {
    if (radius <= 0.0f) return false;
    const Axes a = SunAxes();
    const glm::vec3 d = center - focus;
    return std::abs(glm::dot(d, a.right)) <= radius + sphereRadius &&
           std::abs(glm::dot(d, a.up)) <= radius + sphereRadius &&
           std::abs(glm::dot(d, a.toSun)) <= kReach + sphereRadius;
}

glm::mat4 ShadowVolume::LightViewProjection() const {
    const Axes a = SunAxes();
    const glm::mat4 view = glm::lookAtLH(focus + a.toSun * kReach, focus, a.up);
    const glm::mat4 projection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 1.0f, kReach * 2.0f);
    return projection * view;
}
