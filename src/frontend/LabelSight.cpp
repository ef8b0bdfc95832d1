#include "frontend/LabelSight.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

namespace {

// Nearer than this to the label, a hit is the board it is painted on.
constexpr float kBoardDepth = 0.3f;
// A ray passes at most this many ignored colliders (triggers, the post, the player).
constexpr int kMaxPasses = 8;
// Below this cosine between the face and the eye a label is not drawn; above kClearFacing it
// shows in full.
constexpr float kEdgeOn = 0.15f;
constexpr float kClearFacing = 0.4f;

glm::vec3 Centre(const Canvas& canvas) {
    return canvas.CanvasToWorld(canvas.CanvasRect().Center());
}

}  // namespace

float LabelSight::Facing(float cosine) {
    return glm::smoothstep(kEdgeOn, kClearFacing, cosine);
}

bool LabelSight::Blocked(const Canvas& canvas, glm::vec3 eye) {
    const glm::vec3 centre = Centre(canvas);
    const float length = glm::distance(eye, centre);
    if (length <= kBoardDepth) return false;
    const glm::vec3 direction = (centre - eye) / length;
    // The label's own object and what it stands on (the sign's post, the TV's stand).
    const Transform& label = canvas.GetTransform();
    const Transform& own = label.Parent() ? *label.Parent() : label;
    const SceneObject* player = World::Current().FindWithTag("Player");
    float travelled = 0.0f;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        RaycastHit hit;
        const float left = length - kBoardDepth - travelled;
        if (left <= 0.0f ||
            !Physics::Raycast(eye + direction * travelled, direction, left, LayerMask::All(), hit))
            return false;
        const Transform* at = hit.GetTransform();
        const bool ignored =
            !hit.collider || hit.collider->IsTrigger() ||
            (at && (at->IsChildOf(own) || (player && at->IsChildOf(player->GetTransform()))));
        if (!ignored) return true;
        // On past the ignored collider: a ray starting inside one does not hit it again.
        travelled += hit.distance + 0.01f;
    }
    return false;
}

float LabelSight::Of(const Canvas& canvas, glm::vec3 eye) {
    const glm::vec3 centre = Centre(canvas);
    const Vector2 c = canvas.CanvasRect().Center();
    const glm::vec3 across = canvas.CanvasToWorld(c + Vector2(1.0f, 0.0f)) - centre;
    const glm::vec3 up = canvas.CanvasToWorld(c + Vector2(0.0f, 1.0f)) - centre;
    // The view is left-handed: text reads left to right for an eye looking along the canvas's
    // forward, the side across × up points away from.
    const glm::vec3 toward = -glm::cross(across, up);
    const glm::vec3 toEye = eye - centre;
    if (glm::dot(toward, toward) < 1e-12f || glm::dot(toEye, toEye) < 1e-12f) return 0.0f;
    const float fade = Facing(glm::dot(glm::normalize(toward), glm::normalize(toEye)));
    if (fade <= 0.0f || Blocked(canvas, eye)) return 0.0f;
    return fade;
}
