/*
 * Finds the main camera and converts between screen pixels, viewport coordinates and world space.
 * The conversions share one model: the camera looks along its own +z, and fieldOfView is the full
 * vertical angle in degrees. Enabling and disabling a camera keep it in or out of the render
 * lists, where Main looks first.
 */
#include "platform/graphics/Camera.h"

#include <cmath>

#include "platform/graphics/RenderLists.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"

void Camera::Reflect(Reflector<Camera>& r) {
    r.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depthTexture", &Camera::depthTexture);
}

// Null when there is no current world or no enabled camera has the tag. If render lists exist,
// their answer is final, even when it is null; the search through all cameras runs only without
// them.
Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* found = nullptr;
    if (RenderLists* lists = RenderLists::Current()) {
        lists->Cameras().ForEach([&found](Camera* c) {
            // The lambda cannot end the walk, so testing `found` keeps the first match instead of
            // the last.
            if (!found && c->IsEnabled() && c->GetObject().CompareTag("MainCamera")) found = c;
        });
        return found;
    }
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->IsEnabled() && c->GetObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

// Viewport (0.5, 0.5) looks straight ahead and (1, 1) through the upper right corner. At 60
// degrees tanHalf is about 0.577, so the middle of the top edge becomes local (0, 0.577, 1).
Ray Camera::ViewportPointToRay(Vector2 viewportPoint) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The point on the plane one unit in front of the camera, in the camera's own axes.
    const Vector3 local((viewportPoint.x * 2.0f - 1.0f) * tanHalf * Aspect(),
                        (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    const Quaternion rotation = t.Rotation();
    Ray ray;
    // As local.z is 1, scaling by the near distance puts the origin on the near plane. The
    // normalized direction would not do: away from the centre it would fall short of that plane.
    ray.origin = t.Position() + rotation * (local * nearClipPlane);
    ray.direction = glm::normalize(rotation * local);
    return ray;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    return ViewportPointToRay(Vector2(screenPoint.x / static_cast<float>(PixelWidth()),
                                      screenPoint.y / static_cast<float>(PixelHeight())));
}

// Undoes the mapping of ScreenPointToRay and returns the depth along the camera's forward axis as
// z. Behind the camera z is negative and x and y come out mirrored, so check its sign before using
// them.
Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (worldPoint - t.Position());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point level with the camera has no projection; the zero vector stands for it and avoids
    // the division by zero below.
    if (local.z == 0.0f) return Vector3(0.0f);
    const float vx = local.x / (local.z * tanHalf * Aspect());
    const float vy = local.y / (local.z * tanHalf);
    return Vector3((vx + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
                   (vy + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), local.z);
}

// Without render lists there is nothing to join, and Main finds the camera by its search instead.
void Camera::OnEnable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Cameras().Add(*this);
}

void Camera::OnDisable() {
    if (RenderLists* lists = RenderLists::Current()) lists->Cameras().Remove(*this);
}
