/*
 * Tests picking mushrooms on the loaded island and what the picks lead to: stored progress, the
 * boss and its music, the player's speed and the gate. Picks go straight to the collector through
 * TakeHit, without aiming or input. Counts live in the collector until a pile or the gate writes
 * them to the store, so most tests compare the two. The gate is driven either through Handle with
 * chosen nearness flags or by placing the player at one of its points.
 */
#include <nlohmann/json.hpp>

#include "FlowFixture.h"
#include "audio/BossMusicDraw.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/assets/Assets.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Template.h"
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
    // Looked up on each call, because loading the island again replaces the player.
    MushroomCollector& Collector() { return Get<MushroomCollector>("Player"); }
    // The final mushroom as the first boss leaves it in the arena.
    SceneObject& LeftByTheBoss() {
        SceneObject* m =
            Clone(TemplateRef{&Assets::Load<Template>("FinalMushroom")},
                  Obj("MushroomArena").GetTransform().Position(), glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(m);
        // One frame lets the clone start before a test picks it.
        Frame();
        return *m;
    }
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
    // The two singles count one each and the pile three, so 2 + 3 = 5 is stored. The total
    // includes the singles, while their own keys still wait for a checkpoint.
    EXPECT_EQ(store->GetInt("mushrooms"), 5);
    EXPECT_EQ(store->GetString("isCollected5"), "yes");
    EXPECT_FALSE(store->HasKey("isCollected1"));
}

TEST_F(Mushrooms, APickedMushroomStaysAwayOnTheNextStartUnlessItIsTheFinalOne) {
    store->SetString("isCollected3", "yes");
    // Only "yes" keeps a mushroom away; with "no" the key exists and the mushroom still stands.
    store->SetString("isCollected4", "no");
    store->SetString("isCollectedFinalMushroom", "yes");
    Load("Island");
    Frame();
    EXPECT_FALSE(FindMushroom("3"));
    EXPECT_TRUE(FindMushroom("4"));
    EXPECT_TRUE(LeftByTheBoss().ActiveSelf());
}

TEST_F(Mushrooms, TheFinalMushroomWakesTheBossAndDrawsBossMusic) {
    EXPECT_FALSE(world.Find("ShaiBoss"));
    Collector().TakeHit(LeftByTheBoss());
    // The clone takes the boss and the arena's east gate from the scene's wiring.
    EXPECT_TRUE(world.Find("ShaiBoss"));
    EXPECT_TRUE(world.Find("BossGate"));
    EXPECT_TRUE(Logged("GRIM"));
    // PlayingVariant gives -1 for silence and -2 for several at once, so this also requires
    // exactly one variant to be playing.
    const int variant = PlayingVariant();
    EXPECT_TRUE(variant == 5 || variant == 6) << variant;

    // Over many of the game's own draws the rare variant comes about one time in ten.
    int rare = 0;
    for (int i = 0; i < 1000; ++i) {
        const int drawn = DrawBossMusicVariant();
        ASSERT_TRUE(drawn == 5 || drawn == 6) << drawn;
        rare += drawn == 6;
    }
    // One in ten over 1000 draws means 100 on average with a standard deviation of about 9.5, so a
    // margin of 40 is more than four deviations.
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
    // A minimal controller with just the two flags the gate sets, so they can be read back. The
    // animator is given a plain pointer, so this local has to outlive its use.
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "hasMushrooms", "type": "bool"}, {"name": "pastGate", "type": "bool"}],
        "states": [{"name": "shut"}]})"),
                                                         "gate.json");
    Animator& animator = gate.GetObject().AddComponent<Animator>();
    animator.SetController(controller.get());
    gate.gateAnimator = &animator;
    for (const char* n : {"1", "2", "3", "4"}) Collector().TakeHit(Obj(n));
    // The first flag says the player is near the opening point, the second that the closing point
    // is reached. Being near saves even when there are too few mushrooms to open.
    gate.Handle(true, false);
    EXPECT_FALSE(animator.GetBool("hasMushrooms"));  // four of five
    EXPECT_EQ(store->GetInt("mushrooms"), 4);
    EXPECT_EQ(store->GetString("isCollected1"), "yes");

    Collector().TakeHit(Obj("5"));
    Collector().TakeHit(Obj("Flower"));
    // Removing a key that the first save wrote makes a second save visible, since it would put the
    // key back.
    store->DeleteKey("x");
    gate.Handle(true, false);
    EXPECT_FALSE(animator.GetBool("hasMushrooms"));  // enough, but the sabre is not carried
    EXPECT_FALSE(store->HasKey("x"));                // saved once per scene run

    Get<PlayerController>("Player").sable->SetActive(true);
    // Both flags in one call: the gate must set hasMushrooms before it closes and disables itself,
    // or it would never open.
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
    // The search starts a unit above the ground with a reach of 3, so the point found must be on
    // the mesh below.
    ASSERT_TRUE(nav->SamplePosition({94, 22, 47}, 3, onMesh));
    EXPECT_NEAR(onMesh.y, 21, 0.5f);  // the top of the ground
}

// A gate point left unset skips its own test only: the player at the other point is still seen.
TEST_F(Mushrooms, AGateWithOnePointUnsetStillRunsTheOtherTest) {
    for (const bool openingUnset : {false, true}) {
        Load("Island");
        Frame();
        // The first round saves "x"; without this the second round would find it and fail its
        // check that nothing was saved.
        store->DeleteAll();
        MushroomChecker& gate = Get<MushroomChecker>("MushroomGate");
        // The player goes to the point that stays set, and its position is read before the other
        // reference is cleared.
        const glm::vec3 at =
            openingUnset ? gate.closingPoint->Position() : gate.openingPoint->Position();
        (openingUnset ? gate.openingPoint : gate.closingPoint) = Ref<Transform>();
        Obj("Player").GetTransform().SetPosition(at);
        Run(0.1);
        if (openingUnset) {
            EXPECT_FALSE(gate.IsEnabled());  // the closing test ran and shut the gate
            EXPECT_FALSE(store->HasKey("x"));
        } else {
            EXPECT_TRUE(gate.alreadySaved);  // the nearness test ran and saved
            EXPECT_TRUE(store->HasKey("x"));
        }
    }
}
