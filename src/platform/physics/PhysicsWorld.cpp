/*
 * Drives a Bullet world from scene components and writes the results back. Each proxy pairs one
 * Bullet object with the components it stands for: `proxies` owns them, `bodies` lists those of
 * rigid bodies by hierarchy depth, and `mirrored` lists the others. A step syncs changed
 * transforms into Bullet, applies the gathered forces, simulates, writes poses back, and then
 * turns contacts and volume overlaps into events. Queries read the same Bullet world, so they see
 * poses as last synced. Rebuilding a body takes its object out of Bullet and puts it back.
 */
#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/LibraryClock.h"
#include "platform/core/Log.h"
#include "platform/physics/BodyBuilder.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterMotion.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/EventDispatcher.h"
#include "platform/physics/LayerIndex.h"
#include "platform/physics/MovedTransforms.h"
#include "platform/physics/ObjectPath.h"
#include "platform/physics/PhysicsAccess.h"
#include "platform/physics/PhysicsProxy.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/VolumeTracker.h"
#include "platform/scene/CachedSubsystem.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

// Lists and probes kept between calls so that their storage is reused. SyncTransforms walks
// `moved` while SyncStatic and SyncBody run, so those two must not use that list.
struct PhysicsWorld::Scratch {
    std::vector<PhysicsProxy*> moved;
    std::vector<VolumeTracker::Pair> candidates, overlapping;
    std::vector<PhysicsEvent> touching, events;
    // The spheres of sphere tests, given their radius and place for each test: one for a whole
    // test, one for the inner sphere of a nested test.
    struct Probe {
        btSphereShape sphere{1};
        btCollisionObject object;
        // The object stores a pointer to `sphere`, so a probe must stay where it was built; a copy
        // would point at the shape of the first one.
        Probe() { object.setCollisionShape(&sphere); }
        btCollisionObject& At(glm::vec3 center, float radius) {
            sphere.setUnscaledRadius(radius);
            object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
            return object;
        }
    };
    Probe sphereProbe, innerProbe;
};

namespace {

// For proxies of kind Body only: the cast is unchecked, and the other kinds hold a plain
// btCollisionObject.
btRigidBody* BodyOf(const PhysicsProxy& p) {
    return static_cast<btRigidBody*>(p.object.get());
}

void ClearForces(BodySim& bs) {
    bs.force = bs.acceleration = bs.impulse = bs.velocityChange = glm::vec3(0);
    bs.torque = bs.angularAcceleration = bs.angularImpulse = bs.angularVelocityChange =
        glm::vec3(0);
    bs.pending = false;
}

// Whether a component on either side could be told of the pair: the collider's object, or its
// body's object, takes some volume callback. A pair nobody hears (a part riding a body past the
// terrain) is not tested; it is tested again from the step a listener comes, and starts as an
// enter then.
bool Heard(const Collider& c) {
    constexpr uint8_t kVolumeCallbacks = kOnVolumeEnter | kOnVolumeStay | kOnVolumeExit;
    if (c.GetObject().PhysicsCallbacks() & kVolumeCallbacks) return true;
    const RigidBody* body = PhysicsAccess::Sim(c).attached;
    return body && (body->GetObject().PhysicsCallbacks() & kVolumeCallbacks);
}

// A root has depth 0 and its grandchild 2. `bodies` is kept sorted by this number.
int HierarchyDepth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
    return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<CollisionFilter>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), configuration.get())),
      volumes(std::make_unique<VolumeTracker>()),
      contacts(std::make_unique<ContactTracker>()),
      events(std::make_unique<EventDispatcher>(*this)),
      layerIndex(std::make_unique<LayerIndex>()),
      scratch(std::make_unique<Scratch>()),
      movedTransforms(std::make_unique<MovedTransforms>()) {
    // Gravity and drag are applied by this layer, so Bullet's own stay off.
    world->setGravity(btVector3(0, 0, 0));
    // Objects that do not move are not recomputed every step; whoever moves one updates it.
    world->setForceUpdateAllAabbs(false);
    // `true` makes this a pre-tick callback: Bullet calls it at the start of an internal step,
    // before contacts are solved. `this` comes back as the world's user info.
    world->setInternalTickCallback(&PhysicsWorld::BeforeSolve, this, true);
}

PhysicsWorld::~PhysicsWorld() {
    CachedSubsystem<PhysicsWorld>::Forget(this);
    layerIndex->Clear();
    // Components can outlive this world, so their pointers to proxies are cleared here. The
    // objects leave Bullet by hand because the proxies own them, not Bullet.
    for (auto& p : proxies) {
        RemoveFromWorld(*p);
        for (Collider* c : p->parts) PhysicsAccess::Sim(*c).proxy = nullptr;
        if (p->body) PhysicsAccess::Sim(*p->body).proxy = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Find() {
    return CachedSubsystem<PhysicsWorld>::Find();
}

PhysicsWorld& PhysicsWorld::Get() {
    return CachedSubsystem<PhysicsWorld>::Get();
}

// A value that is not finite changes neither the gravity nor its owner.
void PhysicsWorld::SetGravity(glm::vec3 g, Component* owner) {
    if (!IsFinite(g)) {
        Log::Warning("Physics: gravity is not finite; ignored");
        return;
    }
    gravity = g;
    gravityOwner = owner;
}

void PhysicsWorld::SceneChanged() {
    // Gravity that has an owner stays; gravity set without one falls back to the default.
    if (!gravityOwner) gravity = kDefaultGravity;
}

// ---------------------------------------------------------------- registration

RigidBody* PhysicsWorld::FindBody(const Collider& c) const {
    // Otherwise the answer is the nearest body at or above the collider's object that already has
    // a proxy. A body without one is passed over, and takes its colliders itself in AddBody.
    if (dynamic_cast<const CharacterController*>(&c)) return nullptr;
    for (const SceneObject* o = &c.GetObject(); o; o = o->Parent())
        for (const auto& comp : o->Components())
            if (auto* body = dynamic_cast<RigidBody*>(comp.get());
                body && PhysicsAccess::Sim(*body).proxy)
                return body;
    return nullptr;
}

// Finds what carries the collider about: its body, else the collider itself if it is a character
// controller, else the nearest controller above it that has a proxy. Null means nothing carries
// it, and MakeOwnProxy then makes a static object.
Component* PhysicsWorld::FindOwner(const Collider& c, RigidBody* body) const {
    if (body) return body;
    if (auto* cc = dynamic_cast<const CharacterController*>(&c))
        return const_cast<CharacterController*>(cc);
    for (const SceneObject* o = &c.GetObject(); o; o = o->Parent())
        for (const auto& comp : o->Components())
            if (auto* cc = dynamic_cast<CharacterController*>(comp.get());
                cc && PhysicsAccess::Sim(*cc).proxy)
                return cc;
    return nullptr;
}

// Frees the old shape first, so the collider must already be detached; its Bullet object would
// otherwise keep a pointer to freed memory. On failure the collider stays registered without a
// shape, and the next RebuildCollider tries again.
bool PhysicsWorld::BuildShape(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    sim.shape.reset();
    const glm::vec3 scale = c.GetTransform().LossyScale();
    std::string problem;
    sim.shape = PhysicsAccess::BuildShape(c, scale, problem);
    // The scale the shape was made for; the sync methods compare it with the current one to see
    // whether a new shape is needed.
    sim.builtScale = scale;
    if (!sim.shape) {
        Log::Warning(Describe(c) + " is left out of physics: " + problem);
        return false;
    }
    return true;
}

void PhysicsWorld::AddCollider(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    if (sim.registered) return;
    sim.registered = true;
    sim.retired = false;
    // Zero means not numbered yet. A collider that leaves and returns keeps its id, which orders
    // pairs and overlap results.
    if (!sim.id) sim.id = nextColliderId++;
    if (BuildShape(c)) Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    if (!sim.registered) return;
    EndPairs(c);
    Detach(c);
    // Freed only now that Detach has taken it out of Bullet.
    sim.shape.reset();
    sim.registered = false;
    sim.attached = nullptr;
    sim.owner = nullptr;
    // A character controller leaving frees the colliders that moved with it.
    if (dynamic_cast<CharacterController*>(&c)) {
        // Copied out first, because RebuildCollider adds and drops entries of `mirrored`. Detach
        // has already cleared this controller's proxy, so FindOwner passes it over when the
        // colliders look for a new owner.
        std::vector<Collider*> owned;
        for (PhysicsProxy* own : mirrored)
            if (!own->parts.empty() && PhysicsAccess::Sim(*own->parts[0]).owner == &c)
                owned.push_back(own->parts[0]);
        for (Collider* o : owned) RebuildCollider(*o);
    }
}

// Decides shape and placement afresh, as after a new scale or a new parent. A retired collider is
// on its way out and must not come back through here.
void PhysicsWorld::RebuildCollider(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    if (!sim.registered || sim.retired) return;
    Detach(c);
    if (BuildShape(c)) Attach(c);
}

// Chooses the placement in a fixed order: a controller gets a Character object, a trigger a
// Volume, a solid collider under a body becomes one of its parts, and the rest get a Static
// object. A triangle collider under a body lands in the last case, but since it has an owner
// MakeOwnProxy flags it kinematic.
void PhysicsWorld::Attach(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    RigidBody* body = FindBody(c);
    sim.attached = body;
    sim.owner = FindOwner(c, body);
    if (dynamic_cast<CharacterController*>(&c)) {
        MakeOwnProxy(c, ProxyKind::Character);
    } else if (c.IsTrigger()) {
        MakeOwnProxy(c, ProxyKind::Volume);
    } else if (body && !PhysicsAccess::IsTriangleShape(c)) {
        PhysicsProxy& p = *PhysicsAccess::Sim(*body).proxy;
        p.parts.push_back(&c);
        sim.proxy = &p;
        RebuildBodyShape(p);
    } else {
        if (body && !body->IsKinematic())
            Log::Warning(Describe(c) +
                         ": triangle colliders cannot be part of the dynamic body of '" +
                         ObjectPath(body->GetObject()) +
                         "'; it follows the body's transform without pushing it");
        MakeOwnProxy(c, ProxyKind::Static);
    }
}

// A body only loses a part and is rebuilt around the others, while an object made for this
// collider alone is dropped with its proxy. The shape itself is kept, as it belongs to the
// collider.
void PhysicsWorld::Detach(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    PhysicsProxy* p = sim.proxy;
    if (!p) return;
    sim.proxy = nullptr;
    sim.part = -1;
    if (p->kind == ProxyKind::Body) {
        std::erase(p->parts, &c);
        RebuildBodyShape(*p);
    } else {
        // Bodies asleep on this object would otherwise hang in the air once it is gone.
        if (p->kind == ProxyKind::Static) WakeTouching(p->object.get());
        p->parts.clear();
        DropProxy(p);
    }
}

void PhysicsWorld::MakeOwnProxy(Collider& c, ProxyKind kind) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    auto p = std::make_unique<PhysicsProxy>();
    p->kind = kind;
    p->parts.push_back(&c);
    p->transform = &c.GetTransform();
    p->parent = c.GetTransform().Parent();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(sim.shape.get());
    object->setUserPointer(p.get());
    // Bullet by default multiplies the values of both sides, so storing roots gives a pair the
    // geometric mean: frictions 0.4 and 0.9 come out as 0.6, and two surfaces of 0.5 as 0.5. A
    // negative friction counts as 0.
    object->setFriction(std::sqrt(std::max(c.Friction(), 0.0f)));
    object->setRestitution(std::sqrt(std::clamp(c.Bounciness(), 0.0f, 1.0f)));
    // With an owner the object is kinematic and in the moving group. Without one it is static and
    // is never paired with another static object.
    const bool moves = sim.owner != nullptr;
    int flags =
        moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (kind == ProxyKind::Volume) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Bullet recomputes the boxes of awake objects each step; these are moved by this layer.
    object->setActivationState(ISLAND_SLEEPING);
    const btTransform pose = PoseFromTransform(c, kind == ProxyKind::Character);
    if (IsFinite(pose)) {
        object->setWorldTransform(pose);
        object->setInterpolationWorldTransform(pose);
    } else {
        Log::Warning(
            Describe(c) +
            ": its position or rotation is not finite; it stays at the origin until fixed");
        // Keeps SyncStatic from repeating the warning while the pose stays bad.
        p->badPoseWarned = true;
    }
    p->group = moves ? CollisionGroup::kMoving : CollisionGroup::kStatic;
    p->mask = moves ? CollisionGroup::kMovingMask : CollisionGroup::kStaticMask;
    p->object = std::move(object);
    sim.proxy = p.get();
    // −1 means not a child of a compound, so ShapeWorldTransform takes the object's own pose.
    sim.part = -1;
    // Must stay equal to the position in `mirrored`: DropProxy removes by it, and MovedTransforms
    // sorts by it.
    p->slot = mirrored.size();
    mirrored.push_back(p.get());
    movedTransforms->Watch(*p);
    if (kind == ProxyKind::Volume) {
        ++volumeCount;
        // Volumes under a body are synced once more after the step, in CollectEvents.
        if (sim.attached) ridingVolumes.push_back(p.get());
    }
    AddToWorld(*p);
    p->index = proxies.size();
    // The proxy itself does not move in memory, so the plain pointers stored above stay good.
    proxies.push_back(std::move(p));
}

// Takes the proxy out of Bullet and of the world's lists and frees it, so `p` is dead afterwards.
// `mirrored` and `proxies` have their last entry put into the gap and renumbered: dropping entry 2
// of 5 moves entry 4 to place 2.
void PhysicsWorld::DropProxy(PhysicsProxy* p) {
    RemoveFromWorld(*p);
    if (p->kind != ProxyKind::Body) {
        movedTransforms->Unwatch(*p);
        mirrored[p->slot] = mirrored.back();
        mirrored[p->slot]->slot = p->slot;
        mirrored.pop_back();
    }
    if (p->kind == ProxyKind::Volume) {
        --volumeCount;
        std::erase(ridingVolumes, p);
    }
    if (p->kind == ProxyKind::Body) std::erase(bodies, p);
    // Read now, because the next assignment frees `p` unless it is the last entry. In that case
    // the pointer is assigned to itself, which unique_ptr withstands, and pop_back frees it.
    const size_t index = p->index;
    proxies[index] = std::move(proxies.back());
    proxies[index]->index = index;
    proxies.pop_back();
}

void PhysicsWorld::AddToWorld(PhysicsProxy& p) {
    if (p.kind == ProxyKind::Body)
        world->addRigidBody(BodyOf(p), p.group, p.mask);
    else
        world->addCollisionObject(p.object.get(), p.group, p.mask);
    // From here on the object counts as up to date with its transform.
    p.syncedVersion = p.transform->Version();
    // Every change of an object's parts puts it back in the world through here.
    StoreLayerBits(p);
    layerIndex->Added(p);
}

// Raycast and OverlapSphere call this before their filter reads the stored bits. One comparison of
// counters is enough while no layer has changed; after a change every proxy is read again and the
// index starts empty.
void PhysicsWorld::RefreshLayers() {
    if (SceneObject::LayerChanges() == layerChangesSeen) return;
    layerChangesSeen = SceneObject::LayerChanges();
    for (const auto& p : proxies) StoreLayerBits(*p);
    layerIndex->Clear();
}

const std::vector<PhysicsProxy*>* PhysicsWorld::FewOnMask(LayerMask mask) {
    // Null sends the caller to Bullet's broad phase. With all layers asked for, a list by layer
    // would leave nothing out.
    return mask == LayerMask::All() ? nullptr : layerIndex->Few(mask, proxies);
}

// What contactTest does, over a given list in place of the broad-phase tree: the same box test
// (against each object's broad-phase box), the same filter, the same narrow phase.
void PhysicsWorld::ContactTestEach(btCollisionObject& probe,
                                   const std::vector<PhysicsProxy*>& candidates,
                                   OverlapQuery& result) {
    btVector3 low, high;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
    for (PhysicsProxy* p : candidates) {
        btCollisionObject* o = p->object.get();
        btBroadphaseProxy* h = o->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(low, high, h->m_aabbMin, h->m_aabbMax) ||
            !result.needsCollision(h))
            continue;
        world->contactPairTest(&probe, o, result);
    }
}

void PhysicsWorld::RemoveFromWorld(PhysicsProxy& p) {
    // The broad-phase handle shows whether the object is in the world, so removing it twice, or
    // before it was built, does nothing.
    if (!p.object || !p.object->getBroadphaseHandle()) return;
    layerIndex->Removed(p);
    if (p.kind == ProxyKind::Body)
        world->removeRigidBody(BodyOf(p));
    else
        world->removeCollisionObject(p.object.get());
}

// The object is out of the world while its parts change. Adding it back gives it a new broad-phase
// entry, without contacts cached against the old shape. What touched it is woken first, while
// those contacts can still be found.
void PhysicsWorld::RebuildBodyShape(PhysicsProxy& p) {
    const bool existed = p.object != nullptr;
    if (existed) {
        WakeTouching(p.object.get());
        RemoveFromWorld(p);
    }
    BodyBuilder::Build(p, existed);
    AddToWorld(p);
}

// Finds the neighbours through the contact manifolds, where `object` may be on either side. Bullet
// can keep a manifold for objects that are merely close, so a few more may wake. Without force,
// activate() leaves static and kinematic objects alone.
void PhysicsWorld::WakeTouching(const btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getBody0() == object)
            const_cast<btCollisionObject*>(m->getBody1())->activate();
        else if (m->getBody1() == object)
            const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
}

// Searches the body's object and everything below it, with a stack in place of recursion. FindBody
// has the last word, so a collider with a nearer body on the way up stays with that one.
void PhysicsWorld::CollectClaims(RigidBody& body, std::vector<Collider*>& out) const {
    std::vector<const SceneObject*> stack{&body.GetObject()};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& comp : o->Components())
            if (auto* c = dynamic_cast<Collider*>(comp.get());
                c && PhysicsAccess::Sim(*c).registered && !PhysicsAccess::Sim(*c).retired &&
                FindBody(*c) == &body)
                out.push_back(c);
        for (const Transform* child : o->GetTransform().Children())
            stack.push_back(&child->GetObject());
    }
}

void PhysicsWorld::AddBody(RigidBody& body) {
    BodySim& bs = PhysicsAccess::Sim(body);
    if (bs.proxy) return;
    BodyBuilder::Validate(body);
    auto owned = std::make_unique<PhysicsProxy>();
    // Stays good while `proxies` grows or is reordered, because the list holds pointers.
    PhysicsProxy& p = *owned;
    p.kind = ProxyKind::Body;
    p.body = &body;
    p.transform = &body.GetTransform();
    p.parent = body.GetTransform().Parent();
    p.depth = HierarchyDepth(body.GetTransform());
    p.index = proxies.size();
    proxies.push_back(std::move(owned));
    // Set before CollectClaims, whose FindBody sees only bodies with a proxy.
    bs.proxy = &p;
    bs.movePending = false;

    std::vector<Collider*> claims;
    CollectClaims(body, claims);
    for (Collider* c : claims) {
        ColliderSim& sim = PhysicsAccess::Sim(*c);
        // The collider first leaves the object or outer body that held it until now.
        Detach(*c);
        sim.attached = &body;
        sim.owner = &body;
        if (c->IsTrigger())
            MakeOwnProxy(*c, ProxyKind::Volume);
        else if (PhysicsAccess::IsTriangleShape(*c))
            MakeOwnProxy(*c, ProxyKind::Static);
        else {
            // Parts are only listed here and built together below, which saves a rebuild for each.
            p.parts.push_back(c);
            sim.proxy = &p;
        }
    }
    RebuildBodyShape(p);
    // Parents before children, so that writing a child's pose back never sees a stale parent.
    auto at = std::upper_bound(bodies.begin(), bodies.end(), p.depth,
                               [](int d, const PhysicsProxy* q) { return d < q->depth; });
    // The new body goes behind those of equal depth: with depths 0, 1, 1, 2 a body of depth 1 is
    // inserted at index 3.
    bodies.insert(at, &p);
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    BodySim& bs = PhysicsAccess::Sim(body);
    PhysicsProxy* p = bs.proxy;
    if (!p) return;
    // Everything of the body, parts and own objects, goes to whatever holds it now. Its own
    // objects are looked up by owner, not in its hierarchy, which may have changed since.
    std::vector<Collider*> members = p->parts;
    for (PhysicsProxy* own : mirrored)
        if (Collider* c = own->parts.empty() ? nullptr : own->parts[0];
            c && PhysicsAccess::Sim(*c).attached == &body)
            members.push_back(c);
    // Has to come before the object leaves Bullet, which drops its contacts.
    WakeTouching(p->object.get());
    // Neither the parts nor the body may point at the proxy once DropProxy has freed it. With its
    // own pointer cleared, the body is also passed over by FindBody when the members attach again.
    for (Collider* c : p->parts) {
        PhysicsAccess::Sim(*c).proxy = nullptr;
        PhysicsAccess::Sim(*c).part = -1;
    }
    p->parts.clear();
    bs.proxy = nullptr;
    DropProxy(p);
    for (Collider* c : members) {
        ColliderSim& sim = PhysicsAccess::Sim(*c);
        // Volumes and triangle colliders still have objects of their own here; the parts were let
        // go above.
        if (sim.proxy) Detach(*c);
        sim.attached = nullptr;
        sim.owner = nullptr;
        // Colliders whose object is being switched off leave on their own right after.
        if (sim.registered && !sim.retired && c->GetObject().ActiveInHierarchy() && sim.shape)
            Attach(*c);
    }
}

void PhysicsWorld::RebuildBody(RigidBody& body) {
    PhysicsProxy* p = PhysicsAccess::Sim(body).proxy;
    if (!p) return;
    BodyBuilder::Validate(body);
    const bool wasKinematic = !p->dynamic;
    RebuildBodyShape(*p);
    if (wasKinematic && p->dynamic) {
        // A body that turns dynamic starts at rest, not with the speed it was last moved at.
        BodyOf(*p)->setLinearVelocity(btVector3(0, 0, 0));
        BodyOf(*p)->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::PlaceBody(RigidBody& body) {
    if (PhysicsProxy* p = PhysicsAccess::Sim(body).proxy) SyncBody(*p);
}

void PhysicsWorld::EndPairs(Collider& c) {
    // A local list, because Serves can lead here while CollectEvents is working on the scratch
    // lists. Volume pairs yield exits, whereas contact pairs are dropped without an event.
    std::vector<PhysicsEvent> exits;
    volumes->Remove(c, exits);
    contacts->Remove(c);
    if (!exits.empty()) events->PostUrgent(exits);
}

// `registered` stays set, so that RemoveCollider still does its full work later, while `retired`
// keeps RebuildCollider and CollectClaims from bringing the collider back. Adding it again after
// its removal clears the mark.
void PhysicsWorld::Retire(Collider& c) {
    ColliderSim& sim = PhysicsAccess::Sim(c);
    sim.retired = true;
    EndPairs(c);
    Detach(c);
}

// More than a test: a collider waiting to be destroyed is retired on the spot, which changes
// Bullet's lists. Do not call it while walking those.
bool PhysicsWorld::Serves(Collider& c) {
    const ColliderSim& sim = PhysicsAccess::Sim(c);
    if (!sim.registered || sim.retired || !sim.proxy) return false;
    if (World::HasCurrent() && World::Current().IsDestroyPending(c)) {
        Retire(c);
        return false;
    }
    return true;
}

// For a dynamic body this is the velocity ApplyForces last gave it, because the solver has changed
// Bullet's value by the time events are made: a ball that hits a wall at speed 5 reports 5, not
// its rebound. A collider without a body counts as still.
glm::vec3 PhysicsWorld::VelocityOf(const Collider& c) const {
    const RigidBody* body = PhysicsAccess::Sim(c).attached;
    if (!body || !PhysicsAccess::Sim(*body).proxy) return glm::vec3(0);
    const PhysicsProxy& p = *PhysicsAccess::Sim(*body).proxy;
    return p.dynamic ? PhysicsAccess::Sim(*body).stepVelocity
                     : ToGlm(BodyOf(p)->getLinearVelocity());
}

// ---------------------------------------------------------------- transforms

void PhysicsWorld::SyncStatic(PhysicsProxy& p) {
    Collider& c = *p.parts[0];
    Transform& t = *p.transform;
    // A new parent may bring it into a body (or out of one); a new scale needs a new shape.
    if (t.Parent() != p.parent || t.LossyScale() != PhysicsAccess::Sim(c).builtScale) {
        // The rebuild replaces this proxy with a new one, so the method must leave at once.
        RebuildCollider(c);
        return;
    }
    // Noted even if the pose turns out bad, so the object is looked at again only when its
    // transform next changes.
    p.syncedVersion = t.Version();
    const btTransform pose = PoseFromTransform(c, p.kind == ProxyKind::Character);
    if (!IsFinite(pose)) {
        if (!p.badPoseWarned)
            Log::Warning(Describe(c) +
                         ": its position or rotation is not finite; it stays where it was");
        p.badPoseWarned = true;
        return;
    }
    // A good pose lets the next bad one be reported again.
    p.badPoseWarned = false;
    p.object->setWorldTransform(pose);
    p.object->setInterpolationWorldTransform(pose);
    LibraryClock::Scope bullet(LibraryClock::Bullet);
    world->updateSingleAabb(p.object.get());
}

void PhysicsWorld::SyncBody(PhysicsProxy& p) {
    Transform& t = *p.transform;
    btRigidBody* b = BodyOf(p);
    if (t.Parent() != p.parent) {
        p.parent = t.Parent();
        p.depth = HierarchyDepth(t);
        // Stable, so that bodies of equal depth keep their order. Since this reorders `bodies`, a
        // caller must not be walking that list.
        std::stable_sort(
            bodies.begin(), bodies.end(),
            [](const PhysicsProxy* x, const PhysicsProxy* y) { return x->depth < y->depth; });
    }
    const glm::vec3 scale = t.LossyScale();
    for (Collider* c : p.parts)
        if (&c->GetObject() == &p.body->GetObject() && scale != PhysicsAccess::Sim(*c).builtScale) {
            RebuildCollider(*c);
            return;
        }
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (!IsFinite(position) || !IsFinite(rotation)) {
        Log::Warning(Describe(*p.body) +
                     ": its position or rotation is not finite; the body stays where it was");
        // The scene is corrected from the simulation here: `toObject` turns the body's last pose
        // back into that of its object.
        const btTransform pose = b->getWorldTransform() * p.toObject;
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        p.syncedVersion = t.Version();
        return;
    }
    // Goes from the object's pivot to the centre of mass: an unrotated object at (0, 5, 0) whose
    // frame lies at (0, −1, 0) puts the body at (0, 4, 0).
    const btTransform pose = ToBt(position, rotation) * p.frame;
    b->setWorldTransform(pose);
    // Bullet takes a kinematic body's velocity from the gap between these two poses, so with both
    // equal a teleport carries no speed.
    b->setInterpolationWorldTransform(pose);
    {
        LibraryClock::Scope bullet(LibraryClock::Bullet);
        // A body left asleep would float at its new place.
        if (p.dynamic) b->activate(true);
        world->updateSingleAabb(b);
    }
    p.syncedVersion = t.Version();
}

void PhysicsWorld::SyncParts(PhysicsProxy& p) {
    if (!p.compound) return;
    const Transform& t = *p.transform;
    btTransform toFrame;
    bool haveFrame = false;
    for (size_t i = 0; i < p.parts.size(); ++i) {
        Collider& c = *p.parts[i];
        ColliderSim& sim = PhysicsAccess::Sim(c);
        // A part on the body's own object cannot shift against it, and one with an unchanged
        // version is still where it was last placed.
        if (&c.GetObject() == &p.body->GetObject() || c.GetTransform().Version() == sim.partVersion)
            continue;
        if (!haveFrame) {
            // Worked out for the first part that needs it and shared by the rest.
            toFrame = (ToBt(t.Position(), t.Rotation()) * p.frame).inverse();
            haveFrame = true;
        }
        // Turns the part's world pose into one within the body: with the body's frame at x = 10
        // and the part at x = 12, both unrotated, the child goes to x = 2.
        const btTransform local = toFrame * PoseFromTransform(c, false);
        if (IsFinite(local)) p.compound->updateChildTransform(static_cast<int>(i), local);
        // Noted even for a pose that is not finite, which leaves the child in its old place until
        // the part's transform changes again.
        sim.partVersion = c.GetTransform().Version();
    }
}

void PhysicsWorld::SyncTransforms() {
    // Syncing may rebuild or re-sort, so the lists are read first.
    std::vector<PhysicsProxy*>& moved = scratch->moved;
    movedTransforms->Take(moved);
    for (PhysicsProxy* p : moved) SyncStatic(*p);
    moved.clear();
    // Bodies with parts on other objects are always taken, since such a part can move while the
    // body's own transform stays the same. They are listed after the loop above, whose rebuilds
    // may have given a body new parts.
    for (PhysicsProxy* p : bodies)
        if (p->transform->Version() != p->syncedVersion || p->childParts) moved.push_back(p);
    for (PhysicsProxy* p : moved) {
        if (p->transform->Version() != p->syncedVersion) SyncBody(*p);
        if (p->childParts) SyncParts(*p);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::ApplyForces(float step) {
    // The speed gained in one step: with gravity −9.81 and a step of 0.02 it is about −0.196.
    const btVector3 fall = ToBt(gravity * step);
    for (PhysicsProxy* p : bodies) {
        RigidBody& rb = *p->body;
        BodySim& bs = PhysicsAccess::Sim(rb);
        btRigidBody* b = BodyOf(*p);
        if (!p->dynamic) {
            if (bs.movePending) {
                // The body stays put for collision detection and carries what it touches along at
                // the speed of the move; it reaches the target when the step is over.
                p->target = ToBt(bs.movePosition, bs.moveRotation) * p->frame;
                // The velocity that covers the way in exactly one step: 0.1 units in 0.02 seconds
                // makes 5 units per second. BeforeSolve gives it to Bullet, and WriteBack then
                // sets the target itself.
                btTransformUtil::calculateVelocity(b->getWorldTransform(), p->target, step,
                                                   p->moveVelocity, p->moveSpin);
                bs.movePending = false;
                p->moved = true;
            }
            ClearForces(bs);  // a kinematic body is moved, not pushed
            continue;
        }
        // Forces asked for by code wake a sleeping body; gravity alone does not, or nothing would
        // stay at rest.
        if (bs.pending) b->activate(true);
        p->wasActive = b->isActive();
        // A sleeping body is left out altogether, as gravity would otherwise build up in its
        // velocity while it lies still.
        if (!p->wasActive) continue;
        const float inverseMass = b->getInvMass();
        btVector3 v = b->getLinearVelocity();
        btVector3 w = b->getAngularVelocity();
        if (bs.pending) {
            // Forces act over the step and impulses at once, both divided by the mass: at mass 2
            // and a step of 0.02, a force of 100 adds 1 and an impulse of 1 adds 0.5.
            // Accelerations and velocity changes ignore the mass.
            v += (ToBt(bs.force) * inverseMass + ToBt(bs.acceleration)) * step +
                 ToBt(bs.impulse) * inverseMass + ToBt(bs.velocityChange);
            // The world inertia is refreshed here because a teleport since the last step leaves it
            // stale.
            {
                LibraryClock::Scope bullet(LibraryClock::Bullet);
                b->updateInertiaTensor();
            }
            w +=
                b->getInvInertiaTensorWorld() * (ToBt(bs.torque) * step + ToBt(bs.angularImpulse)) +
                ToBt(bs.angularAcceleration) * step + ToBt(bs.angularVelocityChange);
            ClearForces(bs);
        }
        if (rb.UseGravity()) v += fall;
        // Dividing means that a drag of zero or more can slow a body but never turn it round: drag
        // 2 at a step of 0.02 gives v / 1.04. An axis whose factor is 0 stays still.
        v = v * b->getLinearFactor() / (1 + rb.Drag() * step);
        w = w * b->getAngularFactor() / (1 + rb.AngularDrag() * step);
        b->setLinearVelocity(v);
        b->setAngularVelocity(w);
        bs.stepVelocity = ToGlm(v);
    }
}

void PhysicsWorld::BeforeSolve(btDynamicsWorld* dynamics, float) {
    // Bullet has just given kinematic bodies the velocity of their last teleport (none); moves
    // made with MovePosition get theirs.
    auto* self = static_cast<PhysicsWorld*>(dynamics->getWorldUserInfo());
    // ApplyForces set `moved` earlier in this step, and WriteBack clears it after the simulation.
    for (PhysicsProxy* p : self->bodies)
        if (p->moved) {
            BodyOf(*p)->setLinearVelocity(p->moveVelocity);
            BodyOf(*p)->setAngularVelocity(p->moveSpin);
        }
}

void PhysicsWorld::WriteBack() {
    for (PhysicsProxy* p : bodies) {
        btRigidBody* b = BodyOf(*p);
        // A dynamic body is written if it was awake before the step or is after it, which covers
        // one that has just fallen asleep and one just woken by a hit. A kinematic body is written
        // only after a move.
        if (p->dynamic ? !(p->wasActive || b->isActive()) : !p->moved) continue;
        if (p->moved) {
            // The move ends exactly on its target. Both poses are set alike, so that Bullet does
            // not take the jump for speed in the next step.
            b->setWorldTransform(p->target);
            b->setInterpolationWorldTransform(p->target);
            {
                LibraryClock::Scope bullet(LibraryClock::Bullet);
                world->updateSingleAabb(b);
            }
            p->moved = false;
        }
        Transform& t = *p->transform;
        const btTransform pose = b->getWorldTransform() * p->toObject;
        if (!IsFinite(pose) || !IsFinite(b->getLinearVelocity()) ||
            !IsFinite(b->getAngularVelocity())) {
            Log::Warning(
                Describe(*p->body) +
                ": the simulation gave it a non-finite pose or velocity; it is put back at rest");
            // The transform has not been given the bad pose, so it can supply the one to return
            // to. The velocities are cleared as well, or they would spoil the next step.
            const btTransform back = ToBt(t.Position(), t.Rotation()) * p->frame;
            b->setWorldTransform(back);
            b->setInterpolationWorldTransform(back);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Without this, SyncTransforms would take the simulation's own write for a teleport made
        // by code.
        p->syncedVersion = t.Version();
        // The parts rode along with the body and keep their places in it, so their versions are
        // noted and SyncParts need not place them again.
        if (p->childParts)
            for (Collider* c : p->parts)
                PhysicsAccess::Sim(*c).partVersion = c->GetTransform().Version();
    }
}

// Reads volume candidates and contacts out of Bullet first, then drops pairs whose colliders are
// no longer served, and last lets the trackers turn the rest into events.
void PhysicsWorld::CollectEvents() {
    // Volumes that moved with their bodies go where the step put them; the others were synced
    // before it and nothing has moved them since.
    for (PhysicsProxy* p : ridingVolumes)
        if (p->transform->Version() != p->syncedVersion) SyncStatic(*p);

    std::vector<VolumeTracker::Pair>& candidates = scratch->candidates;
    candidates.clear();
    // With no volumes about, the walk over Bullet's pair cache is spared.
    if (volumeCount > 0)
        VolumeTracker::Candidates(*broadphase->getOverlappingPairCache(), candidates);
    std::vector<PhysicsEvent>& touching = scratch->touching;
    touching.clear();
    contacts->Touching(*dispatcher, touching);

    // Bullet is left alone while its arrays are read; retiring colliders changes them.
    std::vector<VolumeTracker::Pair>& overlapping = scratch->overlapping;
    overlapping.clear();
    // Serves goes first, since a retired collider has no proxy left, and the overlap test last, so
    // that it runs only for pairs somebody would hear of.
    for (const VolumeTracker::Pair& pair : candidates)
        if (Serves(*pair.a) && Serves(*pair.b) && (Heard(*pair.a) || Heard(*pair.b)) &&
            CollidersOverlap(*pair.a, *pair.b, *dispatcher))
            overlapping.push_back(pair);
    // Sorting by key keeps the order of events from depending on that of Bullet's pair cache.
    std::sort(overlapping.begin(), overlapping.end(),
              [](const auto& x, const auto& y) { return x.key < y.key; });
    std::erase_if(touching,
                  [this](const PhysicsEvent& e) { return !Serves(*e.a) || !Serves(*e.b); });
    for (PhysicsEvent& e : touching) e.relativeVelocity = VelocityOf(*e.a) - VelocityOf(*e.b);

    std::vector<PhysicsEvent>& list = scratch->events;
    list.clear();
    volumes->Update(overlapping, list);
    contacts->Update(touching, list);
    events->Post(list);
}

// The order matters. Transforms changed by code go in before forces, so that moves and pushes
// start from the right pose, and WriteBack runs before CollectEvents, which places riding volumes
// by the transforms just written.
void PhysicsWorld::PhysicsStep(double stepSeconds) {
    const float step = static_cast<float>(stepSeconds);
    events->Hold();
    SyncTransforms();
    ApplyForces(step);
    {
        LibraryClock::Scope bullet(LibraryClock::Bullet);
        // The length given equals the fixed step, so a call runs one internal step and leaves no
        // time over.
        world->stepSimulation(step, 1, step);
    }
    WriteBack();
    CollectEvents();
    events->Release();
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask,
                           RaycastHit* hit) {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
        Log::Warning(
            "Physics: a ray cast with a non-finite origin, direction or length hits nothing");
        return false;
    }
    const float length = glm::length(direction);
    // A direction this short cannot be normalized reliably by the division below.
    if (length < 1e-6f || maxDistance <= 0) return false;
    // Far enough for any scene; an infinite length would lose all precision.
    const float distance = std::min(maxDistance, 1e5f);
    // The direction may have any length, since it is normalized here: (0, 0, 2) with a distance of
    // 10 ends 10 units away, not 20.
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / length * distance);
    RefreshLayers();
    RayQuery query(from, to, mask);
    {
        LibraryClock::Scope bullet(LibraryClock::Bullet);
        world->rayTest(from, to, query);
    }
    if (!query.hasHit() || !query.collider) return false;
    if (hit) {
        hit->point = ToGlm(query.m_hitPointWorld);
        hit->normal = glm::normalize(ToGlm(query.m_hitNormalWorld));
        // The fraction runs from 0 at the origin to 1 at the far end, so 0.25 on a ray of 40 is a
        // hit at 10.
        hit->distance = query.m_closestHitFraction * distance;
        hit->collider = query.collider;
        hit->rigidBody = query.collider->AttachedRigidBody();
    }
    return true;
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out, bool first) {
    // Emptied before the checks, so refused input reads as touching nothing.
    out.clear();
    if (!IsFinite(center) || !std::isfinite(radius)) {
        Log::Warning("Physics: a sphere test with a non-finite centre or radius touches nothing");
        return;
    }
    if (radius < 0) {
        Log::Warning("Physics: a sphere test with a negative radius touches nothing");
        return;
    }
    // A radius of 0 is accepted and tested as a sphere of 0.0001, which still has a surface to
    // test with.
    btCollisionObject& probe = scratch->sphereProbe.At(center, std::max(radius, 1e-4f));
    RefreshLayers();
    OverlapQuery query(&probe, mask, out, first);
    {
        LibraryClock::Scope bullet(LibraryClock::Bullet);
        // A list of the objects on the mask replaces the search of Bullet's tree when the index
        // offers one.
        if (const auto* few = FewOnMask(mask))
            ContactTestEach(probe, *few, query);
        else
            world->contactTest(&probe, query);
    }
    // Ordered by id, so the result is the same whichever of the two ways found it.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) {
        return PhysicsAccess::Sim(*a).id < PhysicsAccess::Sim(*b).id;
    });
}

void PhysicsWorld::CheckNestedSpheres(glm::vec3 center, float outer, float inner, LayerMask mask,
                                      bool& inOuter, bool& inInner) {
    thread_local std::vector<Collider*> touching;
    // The full list is needed here, as the first collider found may not reach the inner sphere.
    // With inner ≤ outer, whatever touches the inner sphere is in this list, so the second test
    // can keep to it.
    OverlapSphere(center, outer, mask, touching, false);
    inOuter = !touching.empty();
    inInner = false;
    if (!inOuter) return;
    if (!std::isfinite(inner) || inner < 0) {
        Log::Warning("Physics: a sphere test with a negative or non-finite radius touches nothing");
        return;
    }
    btCollisionObject& probe = scratch->innerProbe.At(center, std::max(inner, 1e-4f));
    thread_local std::vector<Collider*> found;
    found.clear();
    // Stops at the first match, since one collider is enough for a yes.
    OverlapQuery query(&probe, mask, found, true);
    const btCollisionObject* tried = nullptr;
    for (Collider* c : touching) {
        const PhysicsProxy* p = PhysicsAccess::Sim(*c).proxy;
        // The parts of one body share its Bullet object: it is tried once.
        if (!p || p->object.get() == tried) continue;
        tried = p->object.get();
        {
            LibraryClock::Scope bullet(LibraryClock::Bullet);
            world->contactPairTest(&probe, p->object.get(), query);
        }
        if (!found.empty()) {
            inInner = true;
            return;
        }
    }
}

// ---------------------------------------------------------------- character controllers

int PhysicsWorld::MoveCharacter(CharacterController& cc, glm::vec3 motion) {
    ColliderSim& sim = PhysicsAccess::Sim(cc);
    PhysicsProxy* p = sim.proxy;
    // A controller that is not in the simulation does not move and reports no flags.
    if (!p) return 0;
    Transform& t = cc.GetTransform();
    if (t.Version() != p->syncedVersion) SyncStatic(*p);
    const glm::vec3 start = ToGlm(p->object->getWorldTransform().getOrigin());
    CharacterMotion mover(*world, cc, *p->object);
    // Both ends are centres of the shape, and only their difference goes to the transform: from
    // (0, 1, 0) to (2, 1, 0) the object moves by (2, 0, 0), wherever its pivot lies.
    const glm::vec3 end = mover.Move(start, motion);
    {
        LibraryClock::Scope bullet(LibraryClock::Bullet);
        world->updateSingleAabb(p->object.get());
    }
    // The object keeps its offset to the capsule's centre.
    t.SetPosition(t.Position() + (end - start));
    // Marks the controller's own move as synced, so the next SyncTransforms does not treat it as a
    // change made by code.
    p->syncedVersion = t.Version();
    return mover.Flags();
}
