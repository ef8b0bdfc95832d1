#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Reflector.h"

class btCollisionShape;
class PhysicsWorld;
class RigidBody;
struct PhysicsProxy;

// How the navigation bake treats a collider.
enum class NavMeshArea {
    None,      // left out
    Walkable,  // its surfaces are walked on where they are flat enough; it blocks what is under it
    NotWalkable,  // it blocks, and nothing on it is walked on
};

template <>
struct EnumNames<NavMeshArea> {
    static constexpr std::array<std::string_view, 3> names{"None", "Walkable", "NotWalkable"};
};

// What the physics world keeps about a collider.
struct ColliderSim {
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 builtScale{1};
    PhysicsProxy* proxy = nullptr;  // the Bullet object this collider is, or is part of
    int part = -1;                  // its child index in a body's compound shape, or -1
    RigidBody* attached = nullptr;
    Component* owner = nullptr;  // the body, or the character controller, it moves with
    uint32_t partVersion = 0;    // its transform's version when its place in the body was taken
    uint32_t id = 0;             // stable, in order of first registration; orders callbacks
    bool registered = false;     // enabled and active: known to the physics world
    bool retired = false;        // taken out early: its object waits for destruction

    ColliderSim();
    ~ColliderSim();
};

// The shape of an object for physics. A collider on an object with a RigidBody, or below one,
// belongs to that body; any other collider is static. A trigger collider (a volume) pushes
// nothing and reports what enters, stays in and leaves it. The layer is its object's layer.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    NavMeshArea NavArea() const { return navMeshArea; }
    void SetNavArea(NavMeshArea area) { navMeshArea = area; }
    float Friction() const { return friction; }
    void SetFriction(float value);
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    int Layer() const;

    // The body this collider belongs to, or null for a static collider.
    RigidBody* AttachedRigidBody() const { return sim.attached; }
    // Whether it takes part in the simulation now (enabled, active and with a valid shape).
    bool IsSimulated() const { return sim.proxy != nullptr; }
    // The world-space box around the shape; an empty box at the object when not simulated.
    Bounds GetBounds() const;
    // The point of GetBounds() nearest to `point` (the point itself when inside).
    glm::vec3 ClosestPointOnBounds(glm::vec3 point) const;

    // Appends the collider's surfaces in world space, outward-facing triangles, for the
    // navigation bake.
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices,
                                 std::vector<int>& indices) const = 0;

    static void Reflect(Reflector<Collider>& r);

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Subclasses call this after a shape field changed at run time.
    void ShapeChanged();
    // The centre of the shape in the object's frame, before scale.
    virtual glm::vec3 ShapeCenter() const { return glm::vec3(0); }
    // The Bullet shape for the object's world scale, or null with the reason in `problem`.
    virtual std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale, std::string& problem) = 0;
    // Triangle shapes (meshes, terrain) are never part of a body's compound shape.
    virtual bool IsTriangleShape() const { return false; }
    // A size for the shape from `value`: itself when positive, otherwise (with a warning naming
    // the object) its magnitude, at least a millimetre.
    float PositiveSize(float value, const char* field) const;

private:
    friend struct PhysicsAccess;

    bool isTrigger = false;
    NavMeshArea navMeshArea = NavMeshArea::None;
    float friction = 0.6f;
    float bounciness = 0;
    ColliderSim sim;
};
