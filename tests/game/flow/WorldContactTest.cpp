#include <cmath>

#include "FlowFixture.h"
#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/PlayerController.h"
#include "story/MushroomCollector.h"

// What the island does through its colliders: the pick ray, the gate's nearness tests and the
// music volumes.
class WorldContact : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Run(0.2);
    }
    void Press(Key key, glm::vec2 pointer) {
        input.PointerMove(pointer);
        input.KeyDown(key);
        Frame();
        input.KeyUp(key);
        Frame();
    }
    void Place(const std::string& path, glm::vec3 p) {
        Obj(path).GetTransform().SetPosition(p);
        Run(0.1);
    }
};

TEST_F(WorldContact, ThePickRayTakesWhatThePointerShowsWithinReach) {
    MushroomCollector& collector = Get<MushroomCollector>("Player");
    const glm::vec3 eye = Obj("CameraHolder/Camera").GetTransform().Position();
    Place("1", eye + glm::vec3(0, 0, 3));
    Place("2", eye + glm::vec3(0, 0, 20));  // beyond pickupRange
    const glm::vec2 centre(960, 540);

    Press(Key::E, {0, 1080});  // at the sky: nothing
    EXPECT_EQ(collector.mushrooms, 0);
    EXPECT_TRUE(FindMushroom("1"));

    Press(Key::E, centre);
    EXPECT_EQ(collector.mushrooms, 1);
    EXPECT_FALSE(FindMushroom("1"));

    Press(Key::Mouse0, centre);  // the far one is out of reach
    EXPECT_EQ(collector.mushrooms, 1);
    EXPECT_TRUE(FindMushroom("2"));
}

TEST_F(WorldContact, WalkingUpToTheGateSavesTheCheckpoint) {
    EXPECT_FALSE(store->HasKey("x"));
    const glm::vec3 opening = Obj("MushroomGate/OpeningPoint").GetTransform().Position();
    Place("Player", opening + glm::vec3(0, 0.5f, 0));
    EXPECT_NEAR(store->GetFloat("x", 0), opening.x, 0.1);
    EXPECT_TRUE(store->HasKey("isCollected1"));
}

TEST_F(WorldContact, EachWalkIntoTheCaveTogglesItsMusic) {
    const glm::vec3 outside = Obj("Player").GetTransform().Position();
    const glm::vec3 cave = Obj("Cave").GetTransform().Position() + glm::vec3(0, 1.5f, 0);
    Place("Player", cave);
    EXPECT_EQ(PlayingVariant(), 4);
    Place("Player", outside);
    EXPECT_EQ(PlayingVariant(), 4);  // leaving does nothing
    Place("Player", cave);
    EXPECT_EQ(PlayingVariant(), 0);
}

// Both shores are stood on where they are drawn: straight down onto a corner of the drawn sand
// above the sea, the ray meets the shore's own collider at that corner's height.
TEST_F(WorldContact, TheShoresAreStoodOnWhereTheirSandIsDrawn) {
    for (const char* name : {"Beach", "FarShore"}) {
        SCOPED_TRACE(name);
        const Renderer& r = Get<Renderer>(name);
        ASSERT_EQ(r.mesh, MeshKind::Shore);
        const MeshData drawn =
            PropMeshes::Build(r.mesh, r.size, static_cast<uint32_t>(r.seed), glm::vec3(0.0f));
        const glm::mat4& toWorld = r.GetTransform().LocalToWorld();
        int tried = 0;
        for (size_t i = 0; i < drawn.positions.size(); i += 13) {
            const glm::vec3 local = drawn.positions[i];
            // Inside the outline: a ray down its very edge may slip past.
            if (drawn.normals[i].y < 0.5f || local.x <= 0.0f || std::abs(local.z) >= 39.9f)
                continue;
            const glm::vec3 p(toWorld * glm::vec4(local, 1.0f));
            if (p.y < 18.6f) continue;  // under the sea
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 3, 0), glm::vec3(0, -1, 0), 6,
                                         LayerMask::All(), hit))
                << p.x << " " << p.z;
            if (hit.collider->GetObject().Name() != name) continue;  // a prop or a pier on it
            EXPECT_NEAR(hit.point.y, p.y, 0.01f) << p.x << " " << p.z;
            ++tried;
        }
        EXPECT_GT(tried, 100);
    }
}
