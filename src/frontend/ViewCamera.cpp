/*
 * Find copies a pose and lens out of the world into a plain value, and View and Projection compute
 * from that copy alone, so a camera that moves later shows only after another Find.
 */
#include "frontend/ViewCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

void TakePose(ViewCamera& view, const Transform& t) {
    view.position = t.Position();
    view.forward = t.Forward();
    view.up = t.Up();
}

}  // namespace

ViewCamera ViewCamera::Find(World& world) {
    ViewCamera view;
    if (const Camera* camera = Camera::Main()) {
        TakePose(view, camera->GetTransform());
        view.fieldOfView = camera->fieldOfView;
        view.nearClip = camera->nearClipPlane;
        view.farClip = camera->farClipPlane;
    } else if (SceneObject* object = world.Find("Main Camera")) {
        // Only the pose comes from this object; the lens keeps its defaults.
        TakePose(view, object->GetTransform());
    }
    return view;
}

glm::mat4 ViewCamera::View() const {
    return glm::lookAtLH(position, position + forward, up);
}

glm::mat4 ViewCamera::Projection(float aspect) const {
    // Keeps the depth range valid: near 0 becomes 0.001, and a far plane closer than twice the
    // near is pushed out to it.
    const float nearPlane = glm::max(nearClip, 0.001f);
    const float farPlane = glm::max(farClip, nearPlane * 2.0f);
    return glm::perspectiveLH_NO(glm::radians(glm::clamp(fieldOfView, 1.0f, 179.0f)), aspect,
                                 nearPlane, farPlane);
}
