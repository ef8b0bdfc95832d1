#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Reflector.h"

// How hard an agent works at not bumping into other agents.
enum class NavAvoidance { None, Low, Medium, Good, High };

template <>
struct EnumNames<NavAvoidance> {
    static constexpr std::array<std::string_view, 5> names{"None", "Low", "Medium", "Good", "High"};
};

// Walks its object over the navigation mesh to a destination, around obstacles and other agents
// (a DetourCrowd agent). The object's position is the agent's foot point on the mesh plus
// `baseOffset` up; with `updateRotation` it turns (yaw only, `angularSpeed` degrees a second)
// towards where it goes. Enabling places the agent where its object stands; moving the object by
// code places it again there; disabling takes it off the mesh and forgets its path.
class NavAgent : public Component {
public:
    // Sends the agent to the point of the mesh nearest `target`; false when the agent is not on
    // the mesh or no mesh is near the target.
    bool SetDestination(glm::vec3 target);
    // What was asked for last (not moved onto the mesh).
    glm::vec3 Destination() const { return sim.destination; }
    void ResetPath();
    // Puts the agent at the point of the mesh nearest `position`; false when none is near.
    bool Warp(glm::vec3 position);

    // Stopped agents keep their destination and stand still.
    bool IsStopped() const { return isStopped; }
    void SetStopped(bool stopped);
    bool HasPath() const { return sim.hasPath; }
    bool PathPending() const;
    bool IsOnNavMesh() const { return sim.index >= 0; }
    // Along the path to the destination; infinite while the path is still being found.
    float RemainingDistance() const;
    glm::vec3 Velocity() const;

    float Speed() const { return speed; }
    void SetSpeed(float v);
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float v);
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float v) { angularSpeed = v; }
    float Radius() const { return radius; }
    void SetRadius(float v);
    float Height() const { return height; }
    void SetHeight(float v);
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float v) { stoppingDistance = v; }
    float BaseOffset() const { return baseOffset; }
    void SetBaseOffset(float v) { baseOffset = v; }
    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool v) { updateRotation = v; }
    NavAvoidance Avoidance() const { return avoidance; }
    void SetAvoidance(NavAvoidance a);

    static void Reflect(Reflector<NavAgent>& r);

    // What the navigation subsystem keeps about an agent.
    struct Sim {
        int index = -1;  // in the crowd; −1 while off the mesh
        uint32_t syncedVersion = 0;
        bool hasPath = false;  // a destination is set and was reached or is being walked to
        bool arrived = false;
        bool paramsChanged = false;
        bool placeWarned = false;
        bool yawKnown = false;  // `yaw` is the object's heading, as last written
        float yaw = 0;
        glm::vec3 destination{0};
        glm::vec3 target{0};   // the destination moved onto the mesh
        glm::vec3 written{0};  // the position last given to the transform
    };

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    void ParamsChanged();

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;
    float radius = 0.5f;
    float height = 2;
    float stoppingDistance = 0;
    float baseOffset = 0;
    bool updateRotation = true;
    bool isStopped = false;
    NavAvoidance avoidance = NavAvoidance::High;
    Sim sim;
};
