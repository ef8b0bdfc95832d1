#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/ReflectorFwd.h"

class RigidBody;
class Waves;

// Makes its rigid body ride the sea: gravity in the air and buoyancy in the water, both scaled
// by the distance to the water line under its float points (full from one unit away), the water
// drag below the line, and the body's up axis turned smoothly toward the water's normal.
class WaterFloat : public Component {
public:
    float AirDrag = 1;
    float WaterDrag = 10;
    bool AffectDirection = true;
    bool AttachToSurface = false;
    std::vector<Ref<Transform>> FloatPoints;
    Ref<RigidBody> rb;
    Ref<Waves> waves;
    float WaterLine = 0;
    std::vector<Vector3> WaterLinePoints;
    Vector3 smoothVectorRotation = Vector3Zero();
    Vector3 TargetUp = Vector3Up();
    Vector3 centerOffset = Vector3Zero();

    static void Reflect(Reflector<WaterFloat>& r);

    Vector3 Center() const;
    static constexpr Phases kPhases = Phases::PhysicsTick;
    void PhysicsTick();

protected:
    void OnCreate() override;

private:
    Vector3 CenterNow() const;
    std::vector<Vector3> pointPositions;  // a tick's float points, then the sea's heights there
    std::vector<float> pointHeights;
};
