/*
 * Places colliders at known spots and checks what rays, sphere overlaps and sphere checks report
 * about them: which collider, at what distance, on which layers. The expected numbers follow from
 * box faces lying half a size from the centre. Moves made through a transform reach the queries at
 * the next step or SyncTransforms, while layer changes and switching colliders or objects off and
 * on must show at once. The later tests therefore take care where they step, sync or do neither,
 * and an added Steps call could hide what they check.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace {

// Layer numbers are bit positions in a LayerMask, not masks themselves.
constexpr int kGround = 3, kEnemy = 5;

// Only(3) sets bit 3, which gives the mask 8. The layer must lie between 0 and 31, because
// shifting a 32-bit value any further is undefined.
LayerMask Only(int layer) {
    return LayerMask{1u << layer};
}
// Inverts the single bit, so every other layer stays in the mask.
LayerMask AllBut(int layer) {
    return LayerMask{~(1u << layer)};
}

class QueryTest : public PhysicsTestWorld {
protected:
    // Hands back the object it was given, so that it can wrap a Box or Ball call in one
    // expression.
    SceneObject& OnLayer(SceneObject& o, int layer) {
        o.SetLayer(layer);
        return o;
    }
};

}  // namespace

TEST_F(QueryTest, RayHitsTheNearestColliderOnTheMask) {
    OnLayer(Box("Near", glm::vec3(0, 0, 5)), kEnemy);
    OnLayer(Box("Far", glm::vec3(0, 0, 10)), kGround);
    RaycastHit hit;
    // The direction has length 2, yet the distance comes out as 4.5, the true way to the face of
    // the box at z = 5. Distances are thus in world units, whatever the length of the direction.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 2), 100, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    EXPECT_EQ(hit.rigidBody, nullptr);

    // With the nearer box masked out, the ray passes through it to the one behind.
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100, AllBut(kEnemy), hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Far");
    // The near face is at 4.5, so a ray of 4.4 falls just short.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 4.4f, LayerMask::All()));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100, LayerMask::None()));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, -1), 100, LayerMask::All()));
}

TEST_F(QueryTest, RaysSeeVolumesButNotTheColliderTheyStartIn) {
    Box("Zone", glm::vec3(0, 0, 3), glm::vec3(1), true);
    // The ball surrounds the origin with a radius of 0.5, so the ray below starts inside it and
    // must skip it. The first hit is then the zone's face at 3 - 0.5 = 2.5.
    SceneObject& player = Ball("Player", glm::vec3(0));
    player.AddComponent<RigidBody>().SetUseGravity(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Zone");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(QueryTest, EachPartOfABodyHasItsOwnLayer) {
    SceneObject& enemy = world.CreateObject("Enemy");
    enemy.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& head = OnLayer(Ball("Head", glm::vec3(0, 2, 5)), kEnemy);
    head.GetTransform().SetParent(&enemy.GetTransform());
    SceneObject& feet = OnLayer(Box("Feet", glm::vec3(0, 0, 5)), kGround);
    feet.GetTransform().SetParent(&enemy.GetTransform());
    Steps(1);  // objects given a new parent join its body at the next step
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(glm::vec3(0, 2, 0), glm::vec3(0, 0, 1), 10, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Head");
    EXPECT_EQ(hit.rigidBody, enemy.GetComponent<RigidBody>());
    // The same ray has just hit the head, but the mask now allows only the layer of the feet. A
    // body is not let through as a whole because one of its parts matches.
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 2, 0), glm::vec3(0, 0, 1), 10, Only(kGround)));
    ASSERT_TRUE(Physics::Raycast(glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), 10, Only(kGround), hit));
    EXPECT_EQ(hit.collider->GetObject().Name(), "Feet");
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 2, 5), 0.1f, Only(kEnemy)).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0, 2, 5), 0.1f, Only(kGround)).empty());
}

TEST_F(QueryTest, SphereOverlapListsEachTouchedColliderOnceInAFixedOrder) {
    SceneObject& a = OnLayer(Box("A", glm::vec3(1, 0, 0)), kEnemy);
    SceneObject& zone = Box("Zone", glm::vec3(-1, 0, 0), glm::vec3(1), true);
    OnLayer(Ball("Away", glm::vec3(0, 5, 0)), kEnemy);
    SceneObject& b = OnLayer(Ball("B", glm::vec3(0, 0, 1)), kGround);
    // The sphere of radius 1 reaches the two boxes and the ball, whose surfaces start 0.5 from the
    // origin, and misses the ball 5 m up. The order expected below is that of creation, and the
    // trigger is listed like the others.
    const std::vector<Collider*> all = Physics::OverlapSphere(glm::vec3(0), 1, LayerMask::All());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0]->GetObject(), &a);
    EXPECT_EQ(&all[1]->GetObject(), &zone);
    EXPECT_EQ(&all[2]->GetObject(), &b);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0), 1, Only(kEnemy)).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(0), 1, Only(kGround)));
    // The nearest surfaces are 0.5 away, out of reach of a radius of 0.4.
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0), 0.4f, LayerMask::All()));
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0), 1, Only(7)));
}

TEST_F(QueryTest, TerrainAndMeshAreHitWhereTheirSurfaceIs) {
    SceneObject& land = world.CreateObject("Land");
    land.GetTransform().SetPosition(glm::vec3(-10, 0, -10));
    std::vector<float> heights;
    // Heights are stored row by row with x running fastest. 21 samples over 20 m are 1 m apart, so
    // sample x lies at world x - 10 and each step along x climbs 0.25 m.
    for (int z = 0; z < 21; ++z)
        for (int x = 0; x < 21; ++x)
            heights.push_back(0.25f * static_cast<float>(x));  // rises along x
    auto& terrain = land.AddComponent<TerrainCollider>();
    terrain.SetSize(glm::vec2(20, 20));
    terrain.SetHeights(21, 21, heights);
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(glm::vec3(2, 50, 3), glm::vec3(0, -1, 0), 100, LayerMask::All(), hit));
    EXPECT_EQ(hit.collider, &terrain);
    EXPECT_NEAR(hit.point.y, 0.25f * 12, 1e-3f);  // x = 2 is sample 12
    // The upward normal of this slope is (-0.25, 1, 0) scaled to length 1, and -0.25 / √1.0625 is
    // about -0.2425.
    EXPECT_NEAR(hit.normal.x, -0.2425f, 1e-3f);   // a 1 in 4 slope
    EXPECT_FALSE(Physics::Raycast(glm::vec3(2, -50, 3), glm::vec3(0, 1, 0), 100,
                                  LayerMask::All()));  // from below
    // The surface is at height 3 here, so the first sphere is centred on it. The second is 1 m
    // higher, about 0.97 m from the slope and beyond its radius of 0.5.
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(2, 3, 3), 0.5f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(2, 4, 3), 0.5f).empty());

    SceneObject& ramp = world.CreateObject("Ramp");
    ramp.GetTransform().SetPosition(glm::vec3(0, 20, 0));
    ramp.GetTransform().SetLocalScale(glm::vec3(2));
    // A scale of 2 stretches the square to ±2 in x and z, so a ray at x = 1.5 hits it although the
    // unscaled mesh ends at 1. The ray at 2.5 passes beside it.
    ramp.AddComponent<MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
                                              {0, 2, 1, 0, 3, 2});
    ASSERT_TRUE(Physics::Raycast(glm::vec3(1.5f, 30, 1.5f), glm::vec3(0, -1, 0), 100,
                                 LayerMask::All(), hit));
    EXPECT_EQ(&hit.collider->GetObject(), &ramp);
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(glm::vec3(2.5f, 30, 1.5f), glm::vec3(0, -1, 0), 100,
                                 LayerMask::All(), hit));
    EXPECT_EQ(hit.collider,
              &terrain);  // beyond the scaled square the ray falls through to the terrain
}

TEST_F(QueryTest, QueriesSeeMovedObjectsAfterTheNextStepOrASync) {
    SceneObject& crate = Box("Crate", glm::vec3(0, 0, 5));
    crate.GetTransform().SetPosition(glm::vec3(0, 0, 50));
    // The transform has moved but physics has not been told, so the crate is still found at z = 5.
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10));
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 100));
}

// Static objects learn of their moves from their transforms: moved by an ancestor, two objects
// on one transform (one of them removed meanwhile), moved twice between syncs, moved back, and
// a parent destroyed with its static child after a move nobody synced.
TEST_F(QueryTest, StaticObjectsFollowEveryMoveOfTheirTransformsAndAncestors) {
    // The ray covers z - 2 to z, so a shape of half size 0.5 centred on z is hit at z - 0.5, and
    // one centred 10 m further on is out of reach.
    auto hits = [](float z) {
        return Physics::Raycast(glm::vec3(0, 0, z - 2), glm::vec3(0, 0, 1), 2.0f);
    };
    SceneObject& holder = world.CreateObject("Holder");
    SceneObject& crate = Box("Crate", glm::vec3(0, 0, 5));
    auto& ball = crate.AddComponent<SphereCollider>();
    ball.SetRadius(0.5f);
    crate.GetTransform().SetParent(&holder.GetTransform());
    Physics::SyncTransforms();
    EXPECT_TRUE(hits(5));

    // The crate sits at 5 within its holder, so this move takes it to 20 + 5 = 25 without touching
    // its own transform.
    holder.GetTransform().SetPosition(glm::vec3(0, 0, 20));
    Physics::SyncTransforms();
    EXPECT_FALSE(hits(5));
    EXPECT_TRUE(hits(25));

    crate.GetComponent<BoxCollider>()->SetEnabled(false);  // the ball alone follows now
    holder.GetTransform().SetPosition(glm::vec3(0, 0, 40));
    // Parent and child both move before one sync, and the two moves must add up: 40 + 10 = 50.
    crate.GetTransform().SetLocalPosition(glm::vec3(0, 0, 10));
    Physics::SyncTransforms();
    EXPECT_FALSE(hits(25));
    EXPECT_TRUE(hits(50));

    holder.GetTransform().SetPosition(glm::vec3(0, 0, 60));
    holder.GetTransform().SetPosition(glm::vec3(0, 0, 40));  // and back before the sync
    Steps(1);
    EXPECT_TRUE(hits(50));
    // 70 is where the crate would be if the first of the two moves had stuck.
    EXPECT_FALSE(hits(70));

    // The move is still unsynced when the holder is destroyed, so the crate may be left neither at
    // its last synced place, 50, nor at 80 + 10 = 90.
    holder.GetTransform().SetPosition(glm::vec3(0, 0, 80));
    world.Destroy(holder);
    Steps(1);
    EXPECT_FALSE(hits(50));
    EXPECT_FALSE(hits(90));
}

TEST_F(QueryTest, DisabledCollidersAreNotSeen) {
    SceneObject& crate = Box("Crate", glm::vec3(0, 0, 5));
    // There is no step or sync between the switches and the queries, so each switch has to take
    // effect at once. Deactivating the whole object counts the same.
    crate.GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10));
    crate.GetComponent<Collider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10));
    crate.SetActive(false);
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0, 0, 5), 1));
}

TEST_F(QueryTest, ClosestPointOnBoundsUsesTheWorldBoxAroundTheShape) {
    SceneObject& crate = Box("Crate", glm::vec3(10, 0, 0), glm::vec3(2));
    crate.GetTransform().SetEulerAngles(glm::vec3(0, 45, 0));  // √2 across in x and z
    Physics::SyncTransforms();
    const Collider& box = *crate.GetComponent<Collider>();
    const float half = std::sqrt(2.0f);
    EXPECT_NEAR(box.GetBounds().max.x, 10 + half, 1e-4f);
    // The point is clamped to the bounds axis by axis: x goes from 0 up to 10 - √2, y from 5 down
    // to 1, and z = 0.5 is already inside and stays. The result lies on the box around the crate,
    // not on the turned crate itself.
    const glm::vec3 p = box.ClosestPointOnBounds(glm::vec3(0, 5, 0.5f));
    EXPECT_NEAR(p.x, 10 - half, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 0.5f, 1e-4f);
    EXPECT_EQ(box.ClosestPointOnBounds(glm::vec3(10, 0.5f, 0)),
              glm::vec3(10, 0.5f, 0));  // inside: itself
    crate.SetActive(false);
    // An inactive object's collider reports empty bounds, even though it had real ones a moment
    // ago.
    EXPECT_EQ(box.GetBounds().Size(), glm::vec3(0));
}

// The query filter keeps its own copy of each object's layers: a layer changed after queries
// have run, with no step between, is what the next query sees, for whole objects and for one
// part of a body.
TEST_F(QueryTest, ALayerChangedBetweenQueriesIsSeenAtOnce) {
    SceneObject& box = OnLayer(Box("Box", glm::vec3(0, 0, 5)), kGround);
    SceneObject& body = world.CreateObject("Body");
    body.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& part = OnLayer(Ball("Part", glm::vec3(0, 0, -5)), kGround);
    part.GetTransform().SetParent(&body.GetTransform());
    Steps(1);
    bool outer = false, inner = false;
    // These first queries matter: they run the filter with the old layers, so a copy that was not
    // renewed would show up after the change.
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10, Only(kGround)));
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0, 0, -5), 0.1f, Only(kEnemy)).empty());
    // Tests two spheres around one centre in one call, of radius 1 and 0.1 here, and reports each
    // through its own flag.
    Physics::CheckNestedSpheres(glm::vec3(0, 0, 5), 1, 0.1f, Only(kEnemy), outer, inner);
    EXPECT_FALSE(outer);

    box.SetLayer(kEnemy);
    part.SetLayer(kEnemy);
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10, Only(kGround)));
    EXPECT_TRUE(Physics::Raycast(glm::vec3(0), glm::vec3(0, 0, 1), 10, Only(kEnemy)));
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 0, -5), 0.1f, Only(kEnemy)).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0, 0, -5), 0.1f, Only(kGround)).empty());
    Physics::CheckNestedSpheres(glm::vec3(0, 0, 5), 1, 0.1f, Only(kEnemy), outer, inner);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
}

// A mask with few objects on its layers is answered from a list of them, one with many from the
// broad-phase tree; the list follows colliders switched off and on, bodies rebuilt with a new
// part and layers changed, in either state, and both ways find the same colliders.
TEST_F(QueryTest, SphereTestsFindTheSameWithFewOrManyObjectsOnTheMask) {
    std::vector<SceneObject*> row;
    row.reserve(40);
    // The boxes are 1 m wide and 2 m apart, so a sphere of radius 1.2 midway between two of them
    // touches both and no others.
    for (int i = 0; i < 40; ++i)
        row.push_back(&OnLayer(Box("Box", glm::vec3(2.0f * static_cast<float>(i), 0, 0)), kEnemy));
    auto found = [](float x) {
        return Physics::OverlapSphere(glm::vec3(x, 0, 0), 1.2f, Only(kEnemy)).size();
    };
    EXPECT_EQ(found(1), 2u);  // 40 on the mask: the tree
    // The row begins at x = -0.5, which is 2.5 m from this centre.
    EXPECT_EQ(found(-3), 0u);
    for (int i = 10; i < 40; ++i) row[static_cast<size_t>(i)]->SetActive(false);
    EXPECT_EQ(found(1), 2u);  // 10 left: the list
    // The last box left is number 9 at x = 18, which ends at 18.5, too far from 21. Box 10 at x =
    // 20 is within reach once it is switched on again.
    EXPECT_EQ(found(21), 0u);
    row[10]->SetActive(true);
    EXPECT_EQ(found(21), 1u);
    // With the first box off the mask, the sphere at 1 finds just the one at x = 2. The sphere at
    // -0.5 reaches to 0.7, short of that box's face at 1.5.
    row[0]->SetLayer(kGround);
    EXPECT_EQ(found(1), 1u);
    EXPECT_EQ(found(-0.5f), 0u);

    // A body that gains a part on the mask's layer joins the list.
    SceneObject& body = world.CreateObject("Body");
    body.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& part = OnLayer(Ball("Part", glm::vec3(0, 0, 10)), kGround);
    part.GetTransform().SetParent(&body.GetTransform());
    Steps(1);
    EXPECT_TRUE(Physics::OverlapSphere(glm::vec3(0, 0, 10), 0.1f, Only(kEnemy)).empty());
    // The body already exists with a part on another layer. Adding the head must bring it under
    // the enemy mask once the step has rebuilt it.
    SceneObject& head = OnLayer(Ball("Head", glm::vec3(0, 0, 12)), kEnemy);
    head.GetTransform().SetParent(&body.GetTransform());
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 0, 12), 0.1f, Only(kEnemy)).size(), 1u);
    bool outer = false, inner = false;
    Physics::CheckNestedSpheres(glm::vec3(0, 0, 12), 1, 0.1f, Only(kEnemy), outer, inner);
    EXPECT_TRUE(outer && inner);

    // The first box keeps its other layer, so 39 of the row are back on the mask beside the body's
    // head. Both the row and the head must still be found.
    for (SceneObject* o : row) o->SetActive(true);  // many again
    EXPECT_EQ(found(21), 2u);
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 0, 12), 0.1f, Only(kEnemy)).size(), 1u);
}
