#include "water/WaterFloat.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternions.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "water/PhysicsHelper.h"
#include "water/Waves.h"

void WaterFloat::Reflect(Reflector<WaterFloat>& r) {
    r.Field("AirDrag", &WaterFloat::AirDrag)
        .Field("WaterDrag", &WaterFloat::WaterDrag)
        .Field("AffectDirection", &WaterFloat::AffectDirection)
        .Field("AttachToSurface", &WaterFloat::AttachToSurface)
        .Field("FloatPoints", &WaterFloat::FloatPoints);
}

void WaterFloat::OnCreate() {
    waves = FindObjectOfType<Waves>();
    rb = GetComponent<RigidBody>();
    if (rb) rb->SetUseGravity(false);  // this component applies gravity itself
    WaterLinePoints.clear();
    for (const Ref<Transform>& p : FloatPoints)
        WaterLinePoints.push_back(p ? p->Position() : GetTransform().Position());
    centerOffset = PhysicsHelper::GetCenter(WaterLinePoints) - GetTransform().Position();
}

Vector3 WaterFloat::Center() const {
    return GetTransform().Position() + centerOffset;
}

// Center for a body at the root, straight from its local position: the tick reads it between
// its own pose writes, where the world matrix would be built only for this.
Vector3 WaterFloat::CenterNow() const {
    const Transform& t = GetTransform();
    const Vector3 p = t.LocalPosition();
    if (t.Parent() || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return Center();
    return Vector3(p.x + 0.0f, p.y + 0.0f, p.z + 0.0f) + centerOffset;
}

namespace {

// Where a point riding directly on `frame`'s transform is: the last column of the product that
// Transform::Position gives the point (its parent's matrix times its local matrix, summed in the
// same order), whose local column is the point's offset with any −0 made +0. Nothing is
// returned for an offset that is not finite, which the full product alone gets right.
bool OnFrame(const glm::mat4& frame, Vector3 offset, Vector3& out) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z))
        return false;
    const glm::vec4 l(offset.x + 0.0f, offset.y + 0.0f, offset.z + 0.0f, 1.0f);
    out = Vector3(frame[0] * l[0] + frame[1] * l[1] + frame[2] * l[2] + frame[3] * l[3]);
    return true;
}

}  // namespace

void WaterFloat::PhysicsTick() {
    Waves* sea = waves.Get();
    RigidBody* body = rb.Get();
    if (!sea || !body || FloatPoints.empty()) return;
    Transform& self = GetTransform();
    float line = 0;
    bool pointUnderWater = false;
    const float n = static_cast<float>(FloatPoints.size());
    WaterLinePoints.resize(FloatPoints.size());
    // The points' heights in one query, so their vertices are worked out together; a point that
    // is gone ends the tick there, the points before it seen. The points on the body itself
    // (the usual case) come from the body's matrix, read once, and their own offsets: each
    // child's world pose went stale when the body last moved.
    pointPositions.clear();
    const glm::mat4* frame = nullptr;
    for (const Ref<Transform>& p : FloatPoints) {
        const Transform* point = p.Get();
        if (!point) break;
        Vector3 at;
        if (point->Parent() == &self) {
            if (!frame) frame = &self.LocalToWorld();
            if (!OnFrame(*frame, point->LocalPosition(), at)) at = point->Position();
        } else {
            at = point->Position();
        }
        pointPositions.push_back(at);
    }
    pointHeights.resize(pointPositions.size());
    sea->GetHeights(pointPositions.data(), pointPositions.size(), pointHeights.data());
    const float seaLevel = sea->GetTransform().Position().y;
    for (std::size_t i = 0; i < FloatPoints.size(); ++i) {
        if (i == pointPositions.size()) return;
        const Vector3 point = pointPositions[i];
        const float water = seaLevel + pointHeights[i];
        WaterLinePoints[i] = Vector3(point.x, water, point.z);
        line += water / n;
        if (water > point.y) pointUnderWater = true;
    }
    const float lineChange = line - WaterLine;
    WaterLine = line;
    TargetUp = PhysicsHelper::GetNormal(WaterLinePoints);

    const Vector3 gravity = Physics::Gravity();
    Vector3 pull = gravity;
    const bool inWater = WaterLine > CenterNow().y;
    // The drag is set only when it changes (a value the body refuses is offered every tick).
    const float drag = inWater ? WaterDrag : AirDrag;
    if (body->Drag() != drag) body->SetDrag(drag);
    if (inWater) {
        if (AttachToSurface) {
            const Vector3 p = body->Position();
            body->SetPosition(Vector3(p.x, WaterLine - centerOffset.y, p.z));
        } else {
            pull = AffectDirection ? TargetUp * -gravity.y : -gravity;
            self.Translate(Vector3(0.0f, 0.9f * lineChange, 0.0f), Space::Self);
        }
    }
    body->AddForce(pull * std::min(std::abs(WaterLine - CenterNow().y), 1.0f), ForceMode::Force);

    if (pointUnderWater) {
        const Vector3 up = self.Up();
        TargetUp = SmoothDamp(up, TargetUp, smoothVectorRotation, 0.2f, Time::FixedDeltaTime());
        body->SetRotation(FromToRotation(up, TargetUp) * body->Rotation());
    }
}
