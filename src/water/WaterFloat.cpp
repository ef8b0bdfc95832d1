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

void WaterFloat::PhysicsTick() {
    Waves* sea = waves.Get();
    RigidBody* body = rb.Get();
    if (!sea || !body || FloatPoints.empty()) return;
    float line = 0;
    bool pointUnderWater = false;
    const float n = static_cast<float>(FloatPoints.size());
    WaterLinePoints.resize(FloatPoints.size());
    // The points' heights in one query, so their vertices are worked out together; a point that
    // is gone ends the tick there, the points before it seen.
    pointPositions.clear();
    for (const Ref<Transform>& p : FloatPoints) {
        const Transform* point = p.Get();
        if (!point) break;
        pointPositions.push_back(point->Position());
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
    body->SetDrag(AirDrag);
    if (WaterLine > Center().y) {
        body->SetDrag(WaterDrag);
        if (AttachToSurface) {
            const Vector3 p = body->Position();
            body->SetPosition(Vector3(p.x, WaterLine - centerOffset.y, p.z));
        } else {
            pull = AffectDirection ? TargetUp * -gravity.y : -gravity;
            GetTransform().Translate(Vector3(0.0f, 0.9f * lineChange, 0.0f), Space::Self);
        }
    }
    body->AddForce(pull * std::min(std::abs(WaterLine - Center().y), 1.0f), ForceMode::Force);

    if (pointUnderWater) {
        const Vector3 up = GetTransform().Up();
        TargetUp = SmoothDamp(up, TargetUp, smoothVectorRotation, 0.2f, Time::FixedDeltaTime());
        body->SetRotation(FromToRotation(up, TargetUp) * body->Rotation());
    }
}
