#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Subsystem.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class CharacterController;
class Component;
class Collider;
class CollisionFilter;
class EventDispatcher;
class LayerIndex;
class MovedTransforms;
struct OverlapQuery;
class ContactTracker;
class RigidBody;
class Transform;
class VolumeTracker;
struct PhysicsProxy;
enum class ProxyKind : uint8_t;

// The physics of a world, on Bullet. Each physics step it
//   1. moves static, kinematic, volume and character objects whose transforms changed, and
//      teleports bodies whose transforms were set by code,
//   2. applies gathered forces, gravity and drag to the velocities of dynamic bodies,
//   3. steps Bullet exactly once,
//   4. writes dynamic poses back to their transforms,
//   5. tests every volume at the new poses and compares with the last step: exits, enters,
//      stays; then collisions that began in this step,
//   6. calls OnVolumeExit/Enter/Stay and OnCollision on the components of both objects (and of
//      the body's object when the collider sits below it), in the order of collider ids.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The physics of the current world, added to it on first use.
    static PhysicsWorld& Get();
    // The physics of the current world, or null when it has none.
    static PhysicsWorld* Find();

    void PhysicsStep(double step) override;
    void SceneChanged() override;

    glm::vec3 Gravity() const { return gravity; }
    // Gravity for the rest of this scene. `owner` (a PhysicsSettings) keeps it across a scene
    // change for as long as it lives; otherwise each scene starts with kDefaultGravity.
    void SetGravity(glm::vec3 g, Component* owner = nullptr);
    // The gravity a scene starts with when it sets none.
    static constexpr glm::vec3 kDefaultGravity{0, -9.81f, 0};

    // Moves every object whose transform was changed by code now, instead of at the next step.
    void SyncTransforms();

    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit);
    // Appends the colliders touching the sphere, each once, ordered by collider id; `first`
    // stops at the first one.
    void OverlapSphere(glm::vec3 center, float radius, LayerMask mask, std::vector<Collider*>& out,
                       bool first);
    // Whether anything on the mask touches the sphere of radius `outer`, and the one of radius
    // `inner` ≤ outer about the same centre: the inner one is tried only against what touches
    // the outer one, so the world is searched once.
    void CheckNestedSpheres(glm::vec3 center, float outer, float inner, LayerMask mask,
                            bool& inOuter, bool& inInner);

    // Called by the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void RebuildCollider(Collider& c);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void RebuildBody(RigidBody& body);
    void PlaceBody(
        RigidBody& body);  // the body's object was moved by RigidBody::SetPosition/Rotation
    // Moves a character controller by a displacement with collision and sliding.
    int MoveCharacter(CharacterController& cc, glm::vec3 motion);

    // Whether callbacks may still reach this collider; retires it when its object waits for
    // destruction (its pairs end at once, the others are told).
    bool Serves(Collider& c);

    size_t BodyCount() const { return bodies.size(); }

private:
    // The live body (or character controller) a collider belongs to.
    RigidBody* FindBody(const Collider& c) const;
    Component* FindOwner(const Collider& c, RigidBody* body) const;
    void Attach(Collider& c);
    void Detach(Collider& c);
    void MakeOwnProxy(Collider& c, ProxyKind kind);
    void DropProxy(PhysicsProxy* proxy);
    void RebuildBodyShape(PhysicsProxy& proxy);
    void AddToWorld(PhysicsProxy& proxy);
    void RemoveFromWorld(PhysicsProxy& proxy);
    // Brings the layer bits of every object up to date after some scene object's layer changed.
    void RefreshLayers();
    // The objects on the mask's layers when there are only a few, else null (the broad-phase
    // tree is then the faster way).
    const std::vector<PhysicsProxy*>* FewOnMask(LayerMask mask);
    void ContactTestEach(btCollisionObject& probe, const std::vector<PhysicsProxy*>& candidates,
                         OverlapQuery& result);
    void WakeTouching(const btCollisionObject* object);
    // Colliders in the subtree of `body`'s object that belong to it now.
    void CollectClaims(RigidBody& body, std::vector<Collider*>& out) const;
    void EndPairs(Collider& c);
    void Retire(Collider& c);
    bool BuildShape(Collider& c);
    glm::vec3 VelocityOf(const Collider& c) const;

    void SyncStatic(PhysicsProxy& p);
    void SyncBody(PhysicsProxy& p);
    void SyncParts(PhysicsProxy& p);
    void ApplyForces(float step);
    static void BeforeSolve(btDynamicsWorld* world, float step);
    void WriteBack();
    void CollectEvents();

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<CollisionFilter> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<VolumeTracker> volumes;
    std::unique_ptr<ContactTracker> contacts;
    std::unique_ptr<EventDispatcher> events;
    std::unique_ptr<LayerIndex> layerIndex;
    struct Scratch;  // lists a step reuses
    std::unique_ptr<Scratch> scratch;

    std::vector<std::unique_ptr<PhysicsProxy>> proxies;  // owned, in no particular order
    std::vector<PhysicsProxy*> bodies;                   // bodies, parents before children
    std::vector<PhysicsProxy*>
        mirrored;  // static, volume and character objects: they follow their transforms
    size_t volumeCount = 0;
    // Volumes that belong to a body: the only ones a step itself may move.
    std::vector<PhysicsProxy*> ridingVolumes;
    std::unique_ptr<MovedTransforms> movedTransforms;  // of the mirrored ones
    glm::vec3 gravity = kDefaultGravity;
    Ref<Component> gravityOwner;
    uint32_t nextColliderId = 1;
    uint32_t layerChangesSeen = 0;
};
