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
// The points tested for sight besides the centre lie this share of the label's width and
// height off it.
constexpr float kSpread = 0.35f;
constexpr int kPoints = 5;

glm::vec3 Centre(const Canvas& canvas) {
    return canvas.CanvasToWorld(canvas.CanvasRect().Center());
}

}  // namespace

float LabelSight::Facing(float cosine) {
    return glm::smoothstep(kEdgeOn, kClearFacing, cosine);
}

namespace {

// Whether a solid collider other than `own`'s (or under it) or the player's stands between the
// eye and `point`.
bool HiddenFrom(glm::vec3 eye, glm::vec3 point, const Transform& own, const SceneObject* player) {
    const float length = glm::distance(eye, point);
    if (length <= kBoardDepth) return false;
    const glm::vec3 direction = (point - eye) / length;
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

// The label's own object and what it stands on (the sign's post, the TV's stand).
const Transform& Own(const Canvas& canvas) {
    const Transform& label = canvas.GetTransform();
    return label.Parent() ? *label.Parent() : label;
}

}  // namespace

bool LabelSight::Hidden(const Canvas& canvas, glm::vec3 eye, glm::vec3 point) {
    return HiddenFrom(eye, point, Own(canvas), World::Current().FindWithTag("Player"));
}

float LabelSight::InSight(const Canvas& canvas, glm::vec3 eye) {
    // The centre and four points toward the corners, short of the edges (the text's margins):
    // a sign half behind a trunk shows faded instead of popping in and out as its centre is
    // crossed. Each point is a ray a frame, so a few points, not a fine grid.
    const Rect rect = canvas.CanvasRect();
    const Vector2 centre = rect.Center();
    const Transform& own = Own(canvas);
    const SceneObject* player = World::Current().FindWithTag("Player");
    const Vector2 offsets[kPoints] = {
        {0.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}};
    int clear = 0;
    for (const Vector2& o : offsets) {
        const Vector2 at =
            centre + Vector2(o.x * kSpread * rect.size.x, o.y * kSpread * rect.size.y);
        clear += HiddenFrom(eye, canvas.CanvasToWorld(at), own, player) ? 0 : 1;
    }
    return static_cast<float>(clear) / static_cast<float>(kPoints);
}

bool LabelSight::Blocked(const Canvas& canvas, glm::vec3 eye) {
    return InSight(canvas, eye) <= 0.0f;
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
    return fade <= 0.0f ? 0.0f : fade * InSight(canvas, eye);
}
