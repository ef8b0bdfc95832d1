#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reflector.h"

struct PhysicsProxy;

// Forces gathered for the next step, and what the physics world keeps about a body.
struct BodySim {
    glm::vec3 force{0}, acceleration{0}, impulse{0}, velocityChange{0};
    glm::vec3 torque{0}, angularAcceleration{0}, angularImpulse{0}, angularVelocityChange{0};
    bool pending = false;      // something above is not zero
    bool movePending = false;  // a kinematic move waits for the step
    glm::vec3 movePosition{0};
    glm::quat moveRotation{1, 0, 0, 0};
    glm::vec3 stepVelocity{0};  // the velocity it entered the last step with
    PhysicsProxy* proxy = nullptr;
};

// Makes its object move under physics: by forces, gravity and collisions (dynamic), or only by
// code through MovePosition/MoveRotation and its transform (kinematic). The colliders on the
// object and below it (down to another body) are its shape.
//
// Forces, impulses and velocity changes are gathered and take effect at the next physics step.
// Drag slows the body each step as v ← v / (1 + drag · step), applied by this layer.
class RigidBody : public Component {
public:
    float Mass() const { return mass; }
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value) { useGravity = value; }
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    bool CanSleep() const { return canSleep; }
    void SetCanSleep(bool value);

    // Rotation about a world axis can be frozen; a frozen axis ignores torque and collisions.
    void SetFreezeRotation(bool all) { SetFreezeRotation(all, all, all); }
    void SetFreezeRotation(bool x, bool y, bool z);
    bool FreezeRotationX() const { return freezeRotationX; }
    bool FreezeRotationY() const { return freezeRotationY; }
    bool FreezeRotationZ() const { return freezeRotationZ; }
    void SetFreezePosition(bool x, bool y, bool z);
    bool FreezePositionX() const { return freezePositionX; }
    bool FreezePositionY() const { return freezePositionY; }
    bool FreezePositionZ() const { return freezePositionZ; }

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 v);
    glm::vec3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(glm::vec3 w);
    // The velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;
    glm::vec3 WorldCenterOfMass() const;

    // The pose of the body's object. Setting it teleports the body at once.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat r);
    // Moves a kinematic body there during the next step, so that what it pushes moves along;
    // a dynamic body is teleported.
    void MovePosition(glm::vec3 p);
    void MoveRotation(glm::quat r);

    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

    static void Reflect(Reflector<RigidBody>& r);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsAccess;

    bool CheckFinite(glm::vec3 v, const char* what) const;
    void Changed();

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool canSleep = true;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    glm::vec3 velocity{0};  // while not simulated: the velocity it starts with
    glm::vec3 angularVelocity{0};
    BodySim sim;
};
