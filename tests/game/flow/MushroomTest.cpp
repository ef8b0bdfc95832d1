#include <nlohmann/json.hpp>

#include "platform/navigation/Navigation.h"
#include "FlowFixture.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "story/Mushroom.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"

class Mushrooms : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    MushroomCollector& Collector() { return Get<MushroomCollector>("Player"); }
};

TEST_F(Mushrooms, SinglesWaitForACheckpointWhileAPileIsStoredAtOnce) {
    Collector().TakeHit(Obj("1"));
    Collector().TakeHit(Obj("2"));
    EXPECT_EQ(Collector().mushrooms, 2);
    EXPECT_EQ(Collector().mushroomText->GetText(), "2");
    EXPECT_FALSE(store->HasKey("mushrooms"));
    EXPECT_FALSE(store->HasKey("isCollected1"));
    EXPECT_FALSE(FindMushroom("1"));

    Mushroom& pile = Get<Mushroom>("5");
    Collector().TakeHit(pile.GetObject());
    EXPECT_EQ(store->GetInt("mushrooms"), 5);
    EXPECT_EQ(store->GetString("isCollected5"), "yes");
    EXPECT_FALSE(store->HasKey("isCollected1"));
}

TEST_F(Mushrooms, APickedMushroomStaysAwayOnTheNextStartUnlessItIsTheFinalOne) {
    store->SetString("isCollected3", "yes");
    store->SetString("isCollected4", "no");
    store->SetString("isCollectedFinalMushroom", "yes");
    Load("Island");
    Frame();
    EXPECT_FALSE(FindMushroom("3"));
    EXPECT_TRUE(FindMushroom("4"));
    EXPECT_TRUE(world.Find("FinalMushroom"));
}

TEST_F(Mushrooms, TheFinalMushroomWakesTheBossAndDrawsBossMusic) {
    Collector().TakeHit(Obj("FinalMushroom"));
    EXPECT_TRUE(world.Find("ShaiBoss"));
    EXPECT_TRUE(world.Find("BossGate"));
    EXPECT_TRUE(Logged("GRIM"));
    const int variant = PlayingVariant();
    EXPECT_TRUE(variant == 5 || variant == 6) << variant;

    // Over many draws the rare variant comes about one time in ten.
    int rare = 0;
    for (int i = 0; i < 1000; ++i) rare += Random::Range(0, 10) == 9;
    EXPECT_NEAR(rare, 100, 40);
}

TEST_F(Mushrooms, AFlowerSpeedsThePlayerUpAndAnythingElseIsIgnored) {
    Collector().TakeHit(Obj("Terrain"));
    EXPECT_EQ(Collector().mushrooms, 0);
    EXPECT_TRUE(world.Find("Terrain"));
    Collector().TakeHit(Obj("Flower"));
    Frame();
    EXPECT_EQ(Get<PlayerController>("Player").moveSpeed, 8);
    EXPECT_FALSE(world.Find("Flower"));
}

TEST_F(Mushrooms, TheGateSavesOnceAndHandlesNearnessBeforeClosing) {
    MushroomChecker& gate = Get<MushroomChecker>("MushroomGate");
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "hasMushrooms", "type": "bool"}, {"name": "pastGate", "type": "bool"}],
        "states": [{"name": "shut"}]})"),
                                                         "gate.json");
    Animator& animator = gate.GetObject().AddComponent<Animator>();
    animator.SetController(controller.get());
    gate.gateAnimator = &animator;
    for (const char* n : {"1", "2", "3", "4"}) Collector().TakeHit(Obj(n));
    gate.Handle(true, false);
    EXPECT_FALSE(animator.GetBool("hasMushrooms"));  // four of five
    EXPECT_EQ(store->GetInt("mushrooms"), 4);
    EXPECT_EQ(store->GetString("isCollected1"), "yes");

    Collector().TakeHit(Obj("5"));
    Collector().TakeHit(Obj("Flower"));
    store->DeleteKey("x");
    gate.Handle(true, false);
    EXPECT_FALSE(animator.GetBool("hasMushrooms"));  // enough, but the sabre is not carried
    EXPECT_FALSE(store->HasKey("x"));                // saved once per scene run

    Get<PlayerController>("Player").sable->SetActive(true);
    gate.Handle(true, true);
    EXPECT_TRUE(animator.GetBool("hasMushrooms"));
    EXPECT_TRUE(animator.GetBool("pastGate"));
    EXPECT_FALSE(gate.IsEnabled());
}

TEST_F(FlowTest, TheIslandHasANavigationMeshUnderThePlayer) {
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Island"));
    Navigation* nav = Navigation::Find();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->HasMesh());
    glm::vec3 onMesh;
    ASSERT_TRUE(nav->SamplePosition({94, 22, 47}, 3, onMesh));
    EXPECT_NEAR(onMesh.y, 21, 0.5f);  // the top of the ground
}
