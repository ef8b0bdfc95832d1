#include <cmath>

#include "WaterFixture.h"
#include "platform/physics/Physics.h"
#include "water/BuoyancyObject.h"
#include "water/PhysicsHelper.h"
#include "water/WaterFloat.h"

namespace {

constexpr float kG = 9.81f;

}  // namespace

class Floating : public WaterTest {
protected:
    // A ball riding the sea by one point at its centre.
    WaterFloat& Floater(const std::string& name, Vector3 at) {
        SceneObject& ball = Ball(name, at);
        ball.SetActive(false);  // its creation must see the float points
        WaterFloat& f = ball.AddComponent<WaterFloat>();
        f.FloatPoints = {ball.GetTransform().GetChild(0)};
        f.AirDrag = 0.5f;
        f.WaterDrag = 7;
        ball.SetActive(true);
        return f;
    }
};

TEST_F(Floating, GravityAndBuoyancyGrowWithTheDistanceToTheWaterLineUpToOneUnit) {
    Sea(100, {-50, 0, -50});
    struct Case {
        float y;      // the body's centre; the flat water line is at 0
        float force;  // the vertical force it gets, in g
        bool inWater;
    } cases[] = {{3, -1, false}, {1, -1, false},        {0.4f, -0.4f, false},
                 {0, 0, false},  {-0.25f, 0.25f, true}, {-2, 1, true}};
    std::vector<WaterFloat*> floats;
    for (size_t i = 0; i < std::size(cases); ++i)
        floats.push_back(&Floater("Ball" + std::to_string(i),
                                  {static_cast<float>(i) * 5.0f - 20, cases[i].y, 0}));
    Frame(kStep);  // the sea is built
    for (size_t i = 0; i < std::size(cases); ++i) {
        floats[i]->rb->SetVelocity({0, 0, 0});
        floats[i]->GetTransform().SetPosition({static_cast<float>(i) * 5.0f - 20, cases[i].y, 0});
    }
    Frame(kStep);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        RigidBody& rb = *floats[i]->rb;
        const float drag = c.inWater ? 7 : 0.5f;
        EXPECT_EQ(rb.Drag(), drag) << "y " << c.y;
        EXPECT_NEAR(rb.Velocity().y, c.force * kG * kStep / (1 + drag * kStep), 1e-4)
            << "y " << c.y;
        EXPECT_NEAR(rb.Velocity().x, 0, 1e-6);
        EXPECT_FALSE(rb.UseGravity());
        EXPECT_NEAR(floats[i]->WaterLine, 0, 1e-6);
    }
}

TEST_F(Floating, ABodyComesToRestOnTheWavesAndTiltsWithThem) {
    Waves& sea = Sea(40, {-20, 0, -20});
    Octave swell;
    swell.speed = {0.5f, 0.3f};
    swell.scale = {3, 3};
    swell.height = 1.5f;
    sea.Octaves = {swell};
    SceneObject& raft = Ball("Raft", {0, 4, 0}, 2);
    raft.SetActive(false);
    WaterFloat& f = raft.AddComponent<WaterFloat>();
    for (Vector3 corner :
         {Vector3(-1, 0, -1), Vector3(1, 0, -1), Vector3(1, 0, 1), Vector3(-1, 0, 1)}) {
        SceneObject& p = world.CreateObject("Corner", &raft);
        p.GetTransform().SetLocalPosition(corner);
        f.FloatPoints.push_back(&p.GetTransform());
    }
    raft.SetActive(true);
    EXPECT_NEAR(glm::length(f.centerOffset), 0, 1e-5);
    Run(6, kStep);
    const Vector3 c = f.Center();
    EXPECT_NEAR(c.y, f.WaterLine, 0.6f);
    EXPECT_LT(std::abs(f.rb->Velocity().y), 2.0f);
    // Its up axis leans the way the water's surface does.
    EXPECT_GT(glm::dot(raft.GetTransform().Up(), f.TargetUp), 0.95f);
}

// The water line is the sea object's own height plus its waves: a sea raised to the island's
// shore floats things there, not at world height 0.
TEST_F(Floating, AttachedToTheSurfaceTheCentreSitsOnTheWaterLine) {
    for (float level : {0.0f, 18.5f}) {
        SCOPED_TRACE(level);
        SceneObject& sea = Sea(20, {-10, level, -10}).GetObject();
        WaterFloat& f = Floater("Buoy", {0, level - 3, 0});
        f.AttachToSurface = true;
        for (int i = 0; i < 20; ++i) {
            Frame(kStep);
            ASSERT_NEAR(f.Center().y, level, 0.05f) << i;
        }
        world.Destroy(f.GetObject());
        world.Destroy(sea);
        Frame(kStep);
    }
}

// The tick places the points riding on the body from the body's matrix and their offsets: the
// same bits their own transforms give, however the body is turned, scaled or parented, and for
// points elsewhere in the hierarchy.
TEST_F(Floating, TheWaterLineIsTakenExactlyUnderEachFloatPoint) {
    Waves& sea = Sea(40, {-20, 0, -20});
    SceneObject& holder = world.CreateObject("Holder");
    holder.GetTransform().SetPosition({0.3f, 2, -0.7f});
    holder.GetTransform().SetEulerAngles({0, 33, 0});
    struct Case {
        Vector3 euler;
        Vector3 scale;
        bool nested;  // the body a child of Holder
    } cases[] = {{{0, 0, 0}, {1, 1, 1}, false},
                 {{12.5f, 71, -8}, {1, 1, 1}, false},
                 {{-40, 190, 25}, {1.3f, 0.7f, 2.1f}, false},
                 {{5, -15, 3}, {0.9f, 1, 1.1f}, true}};
    for (const Case& c : cases) {
        SceneObject& raft = Ball("Raft", {1.37f, 0.2f, -2.61f});
        raft.SetActive(false);
        if (c.nested) raft.GetTransform().SetParent(&holder.GetTransform());
        raft.GetTransform().SetEulerAngles(c.euler);
        raft.GetTransform().SetLocalScale(c.scale);
        WaterFloat& f = raft.AddComponent<WaterFloat>();
        for (Vector3 offset : {Vector3(-0.6f, -0.0f, -1.2f), Vector3(0.6f, 0.1f, -1.2f),
                               Vector3(-0.0f, 0.0f, 1.3f), Vector3(-0.6f, -0.2f, 1.2f)}) {
            SceneObject& p = world.CreateObject("Point", &raft);
            p.GetTransform().SetLocalPosition(offset);
            f.FloatPoints.push_back(&p.GetTransform());
        }
        // One point below another point, and one not on the body at all.
        SceneObject& deep = world.CreateObject("Deep", &f.FloatPoints[1]->GetObject());
        deep.GetTransform().SetLocalPosition({0.2f, 0, 0.1f});
        f.FloatPoints.push_back(&deep.GetTransform());
        f.FloatPoints.push_back(&holder.GetTransform());
        raft.SetActive(true);
        Frame(kStep);  // moved by the last tick and step: its points' poses are stale
        std::vector<Vector3> expected;
        for (const Ref<Transform>& p : f.FloatPoints) expected.push_back(p->Position());
        f.PhysicsTick();
        ASSERT_EQ(f.WaterLinePoints.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(f.WaterLinePoints[i].x, expected[i].x) << i;
            EXPECT_EQ(f.WaterLinePoints[i].z, expected[i].z) << i;
            EXPECT_EQ(f.WaterLinePoints[i].y,
                      sea.GetTransform().Position().y + sea.GetHeight(expected[i]))
                << i;
        }
        world.Destroy(raft);
        Frame(kStep);
    }
}

TEST(PhysicsHelperNormal, IsTheBestFitPlaneOrUpOrZero) {
    struct Case {
        std::vector<Vector3> points;
        Vector3 normal;
    } cases[] = {
        {{}, {0, 1, 0}},
        {{{3, 9, 1}}, {0, 1, 0}},
        {{{3, 9, 1}, {-4, 2, 0}}, {0, 1, 0}},
        {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 0}},
        {{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {5, 5, 5}}, {0, 0, 0}},  // one straight line
        // The plane y = x tilted 45°: its normal leans away from +x.
        {{{0, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 1, 1}}, glm::normalize(Vector3(-1, 1, 0))},
        // A wall x = 2: solved for x.
        {{{2, 0, 0}, {2, 1, 0}, {2, 0, 1}, {2, 1, 1}}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 n = PhysicsHelper::GetNormal(c.points);
        EXPECT_NEAR(glm::distance(n, c.normal), 0, 1e-5) << c.points.size() << " points";
    }
    EXPECT_EQ(PhysicsHelper::GetCenter({}), Vector3(0, 0, 0));
    EXPECT_EQ(PhysicsHelper::GetCenter({{2, 4, 6}, {4, 0, -2}}), Vector3(3, 2, 2));
}

class Thrust : public WaterTest {
protected:
    RigidBody& Body(Vector3 velocity, float drag = 0) {
        SceneObject& o = Ball("Body", {0, 50, 0});
        RigidBody& rb = *o.GetComponent<RigidBody>();
        rb.SetUseGravity(false);
        rb.SetDrag(drag);
        rb.SetVelocity(velocity);
        Frame(kStep);
        rb.SetVelocity(velocity);
        return rb;
    }
};

TEST_F(Thrust, TopsUpOnlyWhatIsMissingAndBrakesWhatIsTooMuch) {
    struct Case {
        Vector3 start, wanted;
        float force;
        Vector3 after;  // the velocity one step later (mass 1, step 0.02: at most ± 50)
    } cases[] = {
        {{0, 0, 0}, {0, 0, 2}, 10, {0, 0, 0.4f}},  // at rest: wanted · force
        {{0, 0, 5}, {0, 0, 2}, 10, {0, 0, 4.4f}},  // too fast: the push turns back
        {{0, 0, 0}, {0, 0, 2}, 1000, {0, 0, 2}},   // cut to mass / step
        {{3, 0, 0}, {0, 0, 2}, 10, {3, 0, 0.4f}},  // motion across is not fought
        {{0, 0, 0}, {0, 0, 0}, 10, {0, 0, 0}},     // nothing wanted
        {{1, 0, 0}, {0, 0, 2}, 0, {1, 0, 0}},      // no force
    };
    for (const Case& c : cases) {
        RigidBody& rb = Body(c.start);
        PhysicsHelper::ApplyForceToReachVelocity(rb, c.wanted, c.force);
        Frame(kStep);
        EXPECT_NEAR(glm::distance(rb.Velocity(), c.after), 0, 1e-4)
            << c.start.z << " → " << c.wanted.z << " with " << c.force;
        Destroy(rb.GetObject());
        Frame(kStep);
    }
}

TEST_F(Thrust, TheBodysDragRaisesTheWantedSpeed) {
    RigidBody& rb = Body({0, 0, 0}, 5);
    PhysicsHelper::ApplyForceToReachVelocity(rb, {0, 0, 2}, 10);
    Frame(kStep);
    // Wanted 2 + 0.2 · 5 = 3, pushed at 10 for a step, then the drag of the step.
    EXPECT_NEAR(rb.Velocity().z, 3 * 10 * 0.02f / (1 + 5 * 0.02f), 1e-4);
}

TEST_F(WaterTest, BuoyancyPushesAtEachSunkenFloaterAndSwitchesTheDragsOnce) {
    SceneObject& box = Ball("Box", {0, 10, 0});
    RigidBody& rb = *box.GetComponent<RigidBody>();
    rb.SetUseGravity(false);
    SceneObject& left = world.CreateObject("Left", &box);
    left.GetTransform().SetLocalPosition({-1, 0, 0});
    SceneObject& right = world.CreateObject("Right", &box);
    right.GetTransform().SetLocalPosition({1, 0, 0});
    BuoyancyObject& b = box.AddComponent<BuoyancyObject>();
    b.Rb = &rb;
    b.Floaters = {&left.GetTransform(), &right.GetTransform()};
    b.WaterHeight = 10.5f;
    Frame(kStep);
    EXPECT_TRUE(b.Underwater);
    EXPECT_EQ(b.FloatersUnderWater, 2);
    EXPECT_EQ(rb.Drag(), 3);
    EXPECT_EQ(rb.AngularDrag(), 1);
    // Two floaters 0.5 deep at 15 each: 15 up in all, then the water drag of the step.
    EXPECT_NEAR(rb.Velocity().y, 15 * 0.02f / (1 + 3 * 0.02f), 1e-4);
    rb.SetDrag(42);  // still under water: no second switch
    Frame(kStep);
    EXPECT_EQ(rb.Drag(), 42);
    box.GetTransform().SetPosition({0, 20, 0});
    rb.SetVelocity({0, 0, 0});
    Frame(kStep);
    Frame(kStep);
    EXPECT_FALSE(b.Underwater);
    EXPECT_EQ(rb.Drag(), 0);
    EXPECT_EQ(rb.AngularDrag(), 0.05f);
}
