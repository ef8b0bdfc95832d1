#pragma once

#include "platform/physics/Collider.h"

// What a character controller's last Move touched.
enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4
};

// An upright capsule that moves only when told to: Move slides it along what it meets, climbs
// steps up to `stepOffset` and walkable slopes up to `slopeLimit` degrees, and notes whether it
// ended on the ground. It is a collider: volumes see it, and bodies bump into it.
class CharacterController : public Collider {
public:
    // Moves by `motion` (world space) and returns what was touched (CollisionFlags).
    int Move(glm::vec3 motion);
    bool IsGrounded() const { return grounded; }
    int Flags() const { return flags; }
    // The speed of the last Move (its displacement over the frame time).
    glm::vec3 Velocity() const { return velocity; }

    glm::vec3 Center() const { return center; }
    void SetCenter(glm::vec3 c);
    float Radius() const { return radius; }
    void SetRadius(float r);
    float Height() const { return height; }
    void SetHeight(float h);
    float SlopeLimit() const { return slopeLimit; }
    void SetSlopeLimit(float degrees) { slopeLimit = degrees; }
    float StepOffset() const { return stepOffset; }
    void SetStepOffset(float h) { stepOffset = h; }
    float SkinWidth() const { return skinWidth; }
    float MinMoveDistance() const { return minMoveDistance; }

    void AppendTriangles(std::vector<glm::vec3>& vertices,
                         std::vector<int>& indices) const override;
    static void Reflect(Reflector<CharacterController>& r);

protected:
    glm::vec3 ShapeCenter() const override { return center; }
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) override;

private:
    friend class CharacterMotion;

    glm::vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    bool grounded = false;
    int flags = CollisionNone;
    glm::vec3 velocity{0};
};
