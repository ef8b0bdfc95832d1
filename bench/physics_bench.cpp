// Physics beside raw Bullet doing the same work in the same program.
//
// Each benchmark times both sides turn by turn in one loop and reports isle_us, raw_us and ratio.
//
//   Step: one 0.02 s step of 100 awake dynamic bodies piled in an arena with 50 volumes.
//     Isle: PhysicsWorld::PhysicsStep (forces, drag, the Bullet step, poses written back to
//           transforms, volume tests, collision tracking and the callbacks, which are counted).
//     Bullet: stepSimulation with volume pairs kept out of the narrow phase (as the engine keeps
//           them), the poses read out, each volume pair the broad phase holds tested with GJK,
//           enters, stays and exits and new touches found against the last step, and a
//           callback on both sides of each, counted too.
//   Raycast10k, Overlap10k: 10 000 queries against a 200 × 200 m heightfield with 500 boxes.
#include <benchmark/benchmark.h>

#include "Paired.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btConvexPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/math/Perlin.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/World.h"

namespace {

// ---------------------------------------------------------------- the scenes, as plain data

struct Solid {
    // For a box, size holds the full edge lengths. AddStatic and AddBody go through Shape, which
    // halves them because btBoxShape takes half extents.
    glm::vec3 position, size;  // size.y = 0 for a sphere of radius size.x
    bool trigger;
};

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 150;  // the pile forms; timing starts after

// Floor and walls of a 20 × 20 m arena, 100 bodies above it, 50 volumes on its floor.
struct Arena {
    std::vector<Solid> walls, bodies, volumes;
    Arena() {
        // The floor is centred at y = -0.5 and is 1 m thick, so its top lies at y = 0. The walls
        // are centred at 10.5 and are 1 m thick, which puts their inner faces at 10 and leaves 20
        // m between them.
        walls = {{{0, -0.5f, 0}, {24, 1, 24}, false},
                 {{-10.5f, 5, 0}, {1, 10, 22}, false},
                 {{10.5f, 5, 0}, {1, 10, 22}, false},
                 {{0, 5, -10.5f}, {22, 10, 1}, false},
                 {{0, 5, 10.5f}, {22, 10, 1}, false}};
        // The fixed seed matters: each side builds its own Arena, and both must get the same
        // bodies in the same places for the times to be comparable.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
        for (int i = 0; i < 100; ++i) {
            // Ten bodies to a layer, layers 1.2 m apart. As 7 and 10 share no factor, (i * 7) % 10
            // gives the ten bodies of a layer ten different z rows. Body 13 is in layer 1 at x =
            // -3.2, y = 3.2, z = -6.4, before the jitter on x and z.
            const int layer = i / 10;
            const glm::vec3 at(-8 + 1.6f * static_cast<float>(i % 10) + jitter(random),
                               2.0f + 1.2f * static_cast<float>(layer),
                               -8 + 1.6f * static_cast<float>((i * 7) % 10) + jitter(random));
            bodies.push_back(i % 2 ? Solid{at, {0.4f, 0, 0}, false}
                                   : Solid{at, {0.7f, 0.7f, 0.7f}, false});
        }
        for (int i = 0; i < 50; ++i) {
            const int row = i / 10;
            // The volumes are 1.5 m cubes centred at half their height, so they stand on the
            // floor. Five rows of ten run from x = -9 to 9 with half a metre between neighbours,
            // so falling bodies pass in and out of them.
            const glm::vec3 at(-9 + 2.0f * static_cast<float>(i % 10), 0.75f,
                               -8 + 4.0f * static_cast<float>(row));
            volumes.push_back({at, {1.5f, 1.5f, 1.5f}, true});
        }
    }
};

// Hills of 200 × 200 m, one sample a metre, and 500 boxes on them.
struct Island {
    static constexpr int kSamples = 201;
    std::vector<float> heights;
    std::vector<Solid> boxes;
    Island() {
        // Rows of z, each running along x. Height and both terrain shapes read the samples in this
        // order, so sample (x, z) sits at z * kSamples + x.
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x) {
                const float fx = static_cast<float>(x), fz = static_cast<float>(z);
                heights.push_back(12 * PerlinNoise(fx * 0.02f, fz * 0.02f) +
                                  2 * PerlinNoise(fx * 0.1f, fz * 0.1f));
            }
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-95, 95), size(1, 4);
        for (int i = 0; i < 500; ++i) {
            const glm::vec3 s(size(random), size(random), size(random));
            const float x = across(random), z = across(random);
            // The centre is 0.4 of the height above the sampled ground, so a tenth of the box is
            // sunk there: with s.y = 2 the centre is 0.8 above it and the bottom 0.2 below.
            boxes.push_back({{x, Height(x, z) + s.y * 0.4f, z}, s, false});
        }
    }
    // Takes the sample at the lower corner of the cell, with no blending. Height(-94.5, -98.2)
    // gives i = 5 and j = 1, so index 206. The clamp keeps points outside the hills on the nearest
    // edge sample.
    float Height(float x, float z) const {
        const int i = std::clamp(static_cast<int>(x + 100), 0, kSamples - 1),
                  j = std::clamp(static_cast<int>(z + 100), 0, kSamples - 1);
        return heights[static_cast<size_t>(j) * kSamples + static_cast<size_t>(i)];
    }
    float Lowest() const { return *std::min_element(heights.begin(), heights.end()); }
    float Highest() const { return *std::max_element(heights.begin(), heights.end()); }
};

// The queries: rays down onto the island and across it, spheres near the ground.
struct Queries {
    std::vector<glm::vec3> origins, directions, centres;
    std::vector<float> radii;
    explicit Queries(const Island& island) {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> across(-99, 99), unit(-1, 1), radius(0.5f, 2.5f);
        for (int i = 0; i < 10000; ++i) {
            const float x = across(random), z = across(random);
            // With unit from -1 to 1 the origin lies 2 to 22 m above the sampled height; a draw of
            // 0.5 gives 17 m.
            origins.push_back({x, island.Height(x, z) + 2 + 10 * (unit(random) + 1), z});
            // Odd rays go straight down. Even ones are slanted, and their fixed y of -0.5 keeps
            // them pointing downwards and keeps the vector given to normalize from being zero.
            directions.push_back(
                i % 2 ? glm::vec3(0, -1, 0)
                      : glm::normalize(glm::vec3(unit(random), -0.5f, unit(random))));
            centres.push_back({x, island.Height(x, z) + unit(random) * 2, z});
            radii.push_back(radius(random));
        }
    }
};

// ---------------------------------------------------------------- the engine's side

// Every callback the step makes lands here, so none of them can be left out unnoticed.
int isleCallbacks = 0;

struct Counter : Component {
    void OnVolumeEnter(Collider&) override { ++isleCallbacks; }
    void OnVolumeStay(Collider&) override { ++isleCallbacks; }
    void OnVolumeExit(Collider&) override { ++isleCallbacks; }
    void OnCollision(const Collision&) override { ++isleCallbacks; }
};

// Builds one solid on the engine's side from the same data Shape reads for Bullet. The object is
// returned so that the caller can add a body or a counter to it.
SceneObject& Make(World& world, const Solid& s) {
    SceneObject& o = world.CreateObject("Solid");
    o.GetTransform().SetPosition(s.position);
    if (s.size.y == 0) {
        auto& sphere = o.AddComponent<SphereCollider>();
        sphere.SetRadius(s.size.x);
        sphere.SetTrigger(s.trigger);
    } else {
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(s.size);
        box.SetTrigger(s.trigger);
    }
    return o;
}

// The world owns the PhysicsWorld and `physics` only borrows it, so the pointer is good for as
// long as this struct lives. Walls, volumes and bodies are added in the same order as in RawArena.
struct IsleArena {
    World world;
    PhysicsWorld* physics;
    IsleArena() {
        Log::SetStderrEnabled(false);
        RegisterPhysicsTypes();
        RegisterType<Counter>("Counter");
        physics = &world.AddSubsystem(std::make_unique<PhysicsWorld>());
        const Arena arena;
        for (const Solid& s : arena.walls) Make(world, s);
        for (const Solid& s : arena.volumes) Make(world, s).AddComponent<Counter>();
        for (const Solid& s : arena.bodies) {
            SceneObject& o = Make(world, s);
            // A pile left alone would fall asleep and its steps would cost less and less. All 100
            // bodies stay awake here, as DISABLE_DEACTIVATION keeps them on the Bullet side.
            o.AddComponent<RigidBody>().SetCanSleep(false);
            o.AddComponent<Counter>();
        }
        for (int i = 0; i < kSettleSteps; ++i) physics->PhysicsStep(kStep);
    }
};

struct IsleIsland {
    World world;
    IsleIsland() {
        Log::SetStderrEnabled(false);
        RegisterPhysicsTypes();
        world.AddSubsystem(std::make_unique<PhysicsWorld>());
        const Island island;
        SceneObject& land = world.CreateObject("Land");
        // The terrain's first sample sits at this corner, so the 200 m span runs from -100 to 100.
        // That agrees with the + 100 in Island::Height and with the raw heightfield, which is
        // centred on the origin.
        land.GetTransform().SetPosition(glm::vec3(-100, 0, -100));
        auto& terrain = land.AddComponent<TerrainCollider>();
        terrain.SetSize(glm::vec2(200, 200));
        terrain.SetHeights(Island::kSamples, Island::kSamples, island.heights);
        for (const Solid& s : island.boxes) Make(world, s);
    }
};

// ---------------------------------------------------------------- raw Bullet

// Keeps volumes (objects without contact response) out of Bullet's narrow phase, as the engine
// does: what touches them is tested once after the step.
struct RawDispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // Bullet asks this before it makes a contact algorithm for a pair. A false answer means no
    // manifold, but the pair stays in the broad phase's cache, where RawArena::Step finds it and
    // tests it itself.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse()) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// What a plain Bullet program would hang its game callbacks on: one listener per object.
struct RawListener {
    virtual ~RawListener() = default;
    virtual void OnEvent() = 0;
};
struct RawCounter : RawListener {
    // Points at RawArena::callbacks and is null until that constructor sets it; OnEvent must not
    // run before then.
    int* calls = nullptr;
    void OnEvent() override { ++*calls; }
};

// The order of the members matters. The world keeps pointers to the dispatcher, broad phase,
// solver and configuration, so they come before it and outlive it. Shapes come before objects, so
// an object goes before the shape it points to.
struct RawBullet {
    btDefaultCollisionConfiguration configuration;
    RawDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;

    RawBullet() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Without this Bullet refreshes the bounds of every object in every step. Now only active
        // objects are refreshed, which spares the static ones that AddStatic marks as sleeping.
        world.setForceUpdateAllAabbs(false);
    }
    ~RawBullet() {
        // The objects are destroyed before the world, whose own destructor walks the objects still
        // in it. Taking them out first keeps it from reading freed memory. Rigid bodies are
        // removed properly through this call too.
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    // The shape is owned by `shapes` and the returned pointer is borrowed. It stays good as the
    // vector grows, because only the unique_ptrs move.
    btCollisionShape* Shape(const Solid& s) {
        if (s.size.y == 0) {
            shapes.push_back(std::make_unique<btSphereShape>(s.size.x));
        } else {
            auto box = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
            // Caps the margin at a tenth of the shortest edge, 0.07 for a 0.7 cube, and never
            // raises it.
            box->setMargin(
                std::min(box->getMargin(), std::min({s.size.x, s.size.y, s.size.z}) * 0.5f * 0.2f));
            shapes.push_back(std::move(box));
        }
        return shapes.back().get();
    }
    // The same settings the engine gives its objects.
    btCollisionObject* AddStatic(const Solid& s) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(Shape(s));
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                         btVector3(s.position.x, s.position.y, s.position.z)));
        // Bullet multiplies the frictions of two touching objects, so the root on each gives 0.6
        // for the pair.
        o->setFriction(std::sqrt(0.6f));
        // The no-response flag is what marks a volume: RawDispatcher and Step both tell volumes
        // from solids by hasContactResponse.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        o->setActivationState(ISLAND_SLEEPING);
        // Static objects accept every group but their own, so walls and volumes never form pairs
        // with each other and the broad phase holds only pairs with a moving body.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
        return objects.back().get();
    }
    btRigidBody* AddBody(const Solid& s) {
        btCollisionShape* shape = Shape(s);
        btVector3 inertia;
        // The inertia has to be worked out before the construction info is filled, as the body
        // takes it from there. The mass of 1 must be the same in both calls.
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        // There is no motion state, so the body starts from this transform, and Step reads poses
        // straight from the body.
        info.m_startWorldTransform.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
        info.m_friction = std::sqrt(0.6f);
        auto b = std::make_unique<btRigidBody>(info);
        b->setActivationState(DISABLE_DEACTIVATION);
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        const float smallest = std::min({e.x(), e.y(), e.z()});
        // A body that moves more than half its smallest extent in one step is swept with a
        // slightly smaller sphere so that it can't pass through a wall. For a sphere of radius 0.4
        // the extent is 0.8, the threshold 0.4 m (20 m/s at this step) and the swept radius 0.32.
        b->setCcdMotionThreshold(smallest * 0.5f);
        b->setCcdSweptSphereRadius(smallest * 0.4f);
        world.addRigidBody(b.get());
        // `bodies` only borrows; `objects` is the owner. Poses are indexed like `bodies`,
        // listeners like `objects`.
        bodies.push_back(b.get());
        objects.push_back(std::move(b));
        return bodies.back();
    }
};

// GJK asks for a penetration depth only when the shapes' cores overlap: all an overlap test
// needs to know.
struct RawPenetrationFlag : btConvexPenetrationDepthSolver {
    mutable bool penetrating = false;
    bool calcPenDepth(btSimplexSolverInterface&, const btConvexShape*, const btConvexShape*,
                      const btTransform&, const btTransform&, btVector3&, btVector3&, btVector3&,
                      btIDebugDraw*) override {
        // The flag is the whole answer. Returning false tells GJK that no depth or contact point
        // was worked out.
        penetrating = true;
        return false;
    }
};

// Both shapes must be convex because of the casts below, which holds for the arena's boxes and
// spheres but would not for a heightfield. The bounds are compared first, so GJK runs only for
// pairs that may overlap.
bool RawOverlaps(const btCollisionObject* a, const btCollisionObject* b) {
    btVector3 loA, hiA, loB, hiB;
    a->getCollisionShape()->getAabb(a->getWorldTransform(), loA, hiA);
    b->getCollisionShape()->getAabb(b->getWorldTransform(), loB, hiB);
    if (!TestAabbAgainstAabb2(loA, hiA, loB, hiB)) return false;
    btVoronoiSimplexSolver simplex;
    RawPenetrationFlag penetration;
    btGjkPairDetector gjk(static_cast<const btConvexShape*>(a->getCollisionShape()),
                          static_cast<const btConvexShape*>(b->getCollisionShape()), &simplex,
                          &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = a->getWorldTransform();
    input.m_transformB = b->getWorldTransform();
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // There are two ways to overlap: the cores cross, which sets the flag, or only the margins
    // meet, which shows as a distance of zero or less.
    return penetration.penetrating || (result.m_hasResult && result.m_distance <= 0);
}

// The key of a pair of objects, lower index first.
uint64_t RawKey(const btCollisionObject* a, const btCollisionObject* b) {
    // Ordering the two indices gives a pair one key whichever way round Bullet lists it: objects
    // 60 and 3 both ways give 3 in the upper half and 60 in the lower. Each object needs its user
    // index set beforehand.
    auto ia = static_cast<uint64_t>(a->getUserIndex()),
         ib = static_cast<uint64_t>(b->getUserIndex());
    if (ia > ib) std::swap(ia, ib);
    return ia << 32 | ib;
}

struct RawArena : RawBullet {
    std::vector<btTransform> poses;
    std::vector<RawCounter> listeners;  // by object index
    // Sorted pair keys from the last step and from the current one: body and volume pairs in
    // `inside`, pairs of solids in `touching`.
    std::vector<uint64_t> inside, insideNow, touching, touchingNow;
    int callbacks = 0;

    RawArena() {
        const Arena arena;
        for (const Solid& s : arena.walls) AddStatic(s);
        for (const Solid& s : arena.volumes) AddStatic(s);
        for (const Solid& s : arena.bodies) AddBody(s);
        // Sized once before use, and the indices are set before the first Step, since RawKey and
        // Tell rely on them. Walls get 0 to 4, volumes 5 to 54 and bodies 55 to 154.
        listeners.resize(objects.size());
        for (size_t i = 0; i < objects.size(); ++i) {
            objects[i]->setUserIndex(static_cast<int>(i));
            listeners[i].calls = &callbacks;
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
        // Drops the events of the settling steps. The poses are sized only now, so those steps
        // copied none and the later ones copy all 100.
        callbacks = 0;
        poses.resize(bodies.size());
    }
    // Both objects' listeners hear of each pair that begins, lasts or ends.
    void Tell(uint64_t key) {
        listeners[key >> 32].OnEvent();
        listeners[key & 0xffffffffu].OnEvent();
    }
    // Calls `changed(key, isNew)` for each key of `now` (sorted), and `ended(key)` for each key
    // of `before` that is not in it.
    template <class Now, class Ended>
    static void Compare(const std::vector<uint64_t>& before, const std::vector<uint64_t>& now,
                        Now&& seen, Ended&& ended) {
        // Walks both lists together, so they must be sorted and free of duplicates; a repeated key
        // in `now` would be seen as new the second time. With before {2, 5, 7} and now {5, 8}: 2
        // ended, 5 seen as old, 7 ended, 8 seen as new.
        size_t i = 0;
        for (uint64_t key : now) {
            while (i < before.size() && before[i] < key) ended(before[i++]);
            const bool isNew = i == before.size() || before[i] != key;
            if (!isNew) ++i;
            seen(key, isNew);
        }
        while (i < before.size()) ended(before[i++]);
    }
    void Step() {
        // The time passed equals the fixed step, so each call makes one step and leaves no
        // remainder to interpolate.
        world.stepSimulation(kStep, 1, kStep);
        for (size_t i = 0; i < poses.size(); ++i) poses[i] = bodies[i]->getWorldTransform();

        insideNow.clear();
        btOverlappingPairCache* cache = world.getPairCache();
        const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
        for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
            const auto* a =
                static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
            const auto* b =
                static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
            // Goes on only when exactly one of the two is a volume. Two solids are handled through
            // their manifolds below.
            if (a->hasContactResponse() == b->hasContactResponse()) continue;
            if (a->isStaticObject() && b->isStaticObject()) continue;
            // The broad phase only knows that the bounds came close, so the shapes are tested at
            // the poses the step has just produced.
            if (RawOverlaps(a, b)) insideNow.push_back(RawKey(a, b));
        }
        std::sort(insideNow.begin(), insideNow.end());

        touchingNow.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btTransform& t0 = m->getBody0()->getWorldTransform();
            const btTransform& t1 = m->getBody1()->getWorldTransform();
            for (int j = 0; j < m->getNumContacts(); ++j) {
                // The manifold's distances are from before the step moved the bodies.
                const btManifoldPoint& p = m->getContactPoint(j);
                // Works out the gap again from the contact points carried along with the bodies,
                // measured along the normal. Up to 1 cm apart still counts as touching, and one
                // such point is enough for the manifold.
                if ((t0 * p.m_localPointA - t1 * p.m_localPointB).dot(p.m_normalWorldOnB) <=
                    0.01f) {
                    touchingNow.push_back(RawKey(m->getBody0(), m->getBody1()));
                    break;
                }
            }
        }
        std::sort(touchingNow.begin(), touchingNow.end());
        // Leaves one key per pair even if a pair has several manifolds, as Compare requires.
        touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());

        // A volume pair is told in every step it lasts and once more when it ends, while a
        // touching pair below is told only in the step it begins.
        Compare(
            inside, insideNow, [&](uint64_t key, bool) { Tell(key); },
            [&](uint64_t key) { Tell(key); });
        Compare(
            touching, touchingNow,
            [&](uint64_t key, bool isNew) {
                if (isNew) Tell(key);
            },
            [](uint64_t) {});
        // This step's lists become the last step's. The old buffers are cleared and filled again
        // next time, so their memory is reused.
        inside.swap(insideNow);
        touching.swap(touchingNow);
    }
};

struct RawIsland : RawBullet {
    // Bullet's heightfield keeps a pointer to these samples and makes no copy, so they must live
    // here and not be resized once the shape exists.
    std::vector<float> heights;
    RawIsland() {
        const Island island;
        heights = island.heights;
        const float lo = island.Lowest(), hi = island.Highest();
        // The 1 makes y the up axis; lo and hi must enclose all the heights.
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(
            Island::kSamples, Island::kSamples, heights.data(), lo, hi, 1, false);
        terrain->buildAccelerator();
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(terrain.get());
        // Bullet centres a heightfield on the middle of its height range, so the object is raised
        // by that middle to put the samples back at their true heights. With heights from 1 to 13
        // the shape runs from -6 to 6 and is lifted by 7.
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, (lo + hi) * 0.5f, 0)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        shapes.push_back(std::move(terrain));
        objects.push_back(std::move(o));
        for (const Solid& s : island.boxes) AddStatic(s);
    }
};

// Collects each touched object once, as the engine's overlap does with colliders.
struct RawOverlap : btCollisionWorld::ContactResultCallback {
    // Must be set before contactTest, because it is how the other object of a contact is
    // recognised.
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*> found;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Contacts with a gap left between the surfaces are not overlaps and are passed over.
        if (p.getDistance() > 0) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // One object can give many contacts, as the terrain does with its triangles, but it counts
        // once.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

// ---------------------------------------------------------------- benchmarks

void Step(benchmark::State& state) {
    IsleArena isle;
    RawArena raw;
    // The settling steps in IsleArena have already made callbacks; they are left out of the
    // average.
    isleCallbacks = 0;
    Paired(
        state, [&] { isle.physics->PhysicsStep(kStep); }, [&] { raw.Step(); });
    // Guards against timing a step whose callbacks never arrive. The counts of the two sides are
    // reported but not compared.
    if (isleCallbacks == 0) state.SkipWithError("the engine made no callbacks");
    const double steps = static_cast<double>(state.iterations());
    state.counters["isle_callbacks"] = isleCallbacks / steps;
    state.counters["raw_callbacks"] = raw.callbacks / steps;
    // After the swap `inside` holds the pairs of the last step, so this is a snapshot and not an
    // average.
    state.counters["volume_pairs"] = static_cast<double>(raw.inside.size());
}

void Raycast10k(benchmark::State& state) {
    IsleIsland isle;
    RawIsland raw;
    // A separate Island is enough here: its fixed seeds give the same hills and boxes as the two
    // worlds have.
    const Queries q(Island{});
    int isleHits = 0, rawHits = 0;
    Paired(
        state,
        [&] {
            // Reset in each turn, so that the value compared at the end is the count of one pass
            // over the rays.
            isleHits = 0;
            RaycastHit hit;
            for (size_t i = 0; i < q.origins.size(); ++i)
                isleHits +=
                    Physics::Raycast(q.origins[i], q.directions[i], 100, LayerMask::All(), hit);
            benchmark::DoNotOptimize(isleHits);
        },
        [&] {
            rawHits = 0;
            for (size_t i = 0; i < q.origins.size(); ++i) {
                // Bullet takes an end point instead of a length, so the ray is given the same 100
                // m as the engine's.
                const glm::vec3 to = q.origins[i] + q.directions[i] * 100.0f;
                const btVector3 a(q.origins[i].x, q.origins[i].y, q.origins[i].z),
                    b(to.x, to.y, to.z);
                btCollisionWorld::ClosestRayResultCallback cb(a, b);
                // Triangles hit from behind are ignored.
                cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
                raw.world.rayTest(a, b, cb);
                rawHits += cb.hasHit();
            }
            benchmark::DoNotOptimize(rawHits);
        });
    // Compares totals, not single rays: differences that cancel out would go unnoticed.
    if (isleHits != rawHits) state.SkipWithError("the two sides hit different things");
    state.counters["hits"] = isleHits;
}

void Overlap10k(benchmark::State& state) {
    IsleIsland isle;
    RawIsland raw;
    const Queries q(Island{});
    std::vector<Collider*> found;
    size_t isleFound = 0, rawFound = 0;
    Paired(
        state,
        [&] {
            isleFound = 0;
            for (size_t i = 0; i < q.centres.size(); ++i) {
                Physics::OverlapSphere(q.centres[i], q.radii[i], LayerMask::All(), found);
                isleFound += found.size();
            }
            benchmark::DoNotOptimize(isleFound);
        },
        [&] {
            rawFound = 0;
            for (size_t i = 0; i < q.centres.size(); ++i) {
                btSphereShape sphere(q.radii[i]);
                // The probe is never added to the world, so it can live on the stack with its
                // shape for the length of one query.
                btCollisionObject probe;
                probe.setCollisionShape(&sphere);
                probe.setWorldTransform(
                    btTransform(btQuaternion::getIdentity(),
                                btVector3(q.centres[i].x, q.centres[i].y, q.centres[i].z)));
                RawOverlap cb;
                cb.probe = &probe;
                raw.world.contactTest(&probe, cb);
                rawFound += cb.found.size();
            }
            benchmark::DoNotOptimize(rawFound);
        });
    // As with the rays, only the totals of one pass over the spheres are compared.
    if (isleFound != rawFound) state.SkipWithError("the two sides found different things");
    state.counters["found"] = static_cast<double>(isleFound);
}

}  // namespace

BENCHMARK(Step)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(Raycast10k)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(Overlap10k)->Unit(benchmark::kMillisecond)->MinTime(3);

BENCHMARK_MAIN();
