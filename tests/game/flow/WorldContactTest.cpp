#include "FlowFixture.h"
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
