#include "dialogue/DialogueManager.h"
#include "enemies/Boss.h"
#include "enemies/Shailushay.h"
#include "enemies/TrollThrower.h"
#include "enemies/TrotilSpawner.h"
#include "game/flow/FlowFixture.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/input/Key.h"
#include "platform/navigation/NavAgent.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "story/MushroomCollector.h"
#include "story/MushroomGame.h"
#include "water/BoatController.h"
#include "water/BoatSwitch.h"

// The story's devices as the island places them: walked into, they run their dialogues and games.
class IslandStory : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    void Place(glm::vec3 p) {
        Obj("Player").GetTransform().SetPosition(p);
        Run(0.2);
    }
    // Skips the dialogue on screen line by line until the screen closes.
    void FinishDialogue() {
        for (int i = 0; i < 40 && world.Find("Screen/Dialogue"); ++i) {
            COLLOQUY::DialogueManager::Instance()->SkipDialogue();
            Run(0.3);
        }
        ASSERT_FALSE(world.Find("Screen/Dialogue"));
    }
    std::string Line() { return Get<Text>("Screen/Dialogue/Line").GetText(); }
};

TEST_F(IslandStory, TheTrollTalksOnTheDialogueScreenAndTheArenaCountsDown) {
    Place(Obj("EnemyTroll").GetTransform().Position() + glm::vec3(0, 1, -3));
    EXPECT_TRUE(Logged("DialogueSwitch: dialogue 0"));
    EXPECT_TRUE(Obj("Screen/Dialogue").ActiveSelf());
    EXPECT_NE(Get<Text>("Screen/Dialogue/Line").GetText().find("twenty mushrooms"),
              std::string::npos);

    Place(Obj("MushroomArena").GetTransform().Position());
    EXPECT_TRUE(Logged("MushroomGame: the arena game starts"));
    EXPECT_EQ(Get<Text>("StoryCanvas/ArenaTimer").GetText(), "01:05");
}

TEST_F(IslandStory, TheCodeLockStopsTheGameAndOpensForTheCode) {
    Place(Obj("CodeLock").GetTransform().Position());
    EXPECT_TRUE(Obj("StoryCanvas/LockPanel").ActiveSelf());
    EXPECT_EQ(Time::TimeScale(), 0);
    Get<InputField>("StoryCanvas/LockPanel/Code").SetText("quiltmaze");
    Get<Button>("StoryCanvas/LockPanel/Enter").Press();
    EXPECT_FALSE(world.Find("CodeLock"));
    EXPECT_EQ(store->GetString("Password"), "quiltmaze");
    EXPECT_EQ(Time::TimeScale(), 0);  // until the panel is closed
    Get<Button>("StoryCanvas/LockPanel/Close").Press();
    EXPECT_FALSE(world.Find("StoryCanvas/LockPanel"));
    EXPECT_EQ(Time::TimeScale(), 1);
    // The lock's gate now opens the door of the ending's yard for a player with the sabre.
    Get<PlayerController>("Player").sable->SetActive(true);
    Place(Obj("CodeLockGate/Near").GetTransform().Position());
    EXPECT_TRUE(Get<Animator>("CodeLockDoor").GetBool("hasMushrooms"));
}

TEST_F(IslandStory, TheShedDoorLetsTheChaserOutAndTheGateShutsBehindTheRun) {
    EXPECT_TRUE(Get<Animator>("ChaseGate").GetBool("hasMushrooms"));  // open from the start
    Place(Obj("ChaseDoor").GetTransform().Position() + glm::vec3(0, 1, 2));
    input.KeyDown(Key::E);
    Frame();
    input.KeyUp(Key::E);
    Frame();
    EXPECT_TRUE(Get<Animator>("ChaseDoor").GetBool("isOpened"));
    EXPECT_EQ(Get<NavAgent>("Chaser").Speed(), 8);
    Place(Obj("ChaseFinish").GetTransform().Position());
    EXPECT_TRUE(Get<Animator>("ChaseGate").GetBool("pastGate"));
    EXPECT_EQ(Get<PlayerController>("Player").moveSpeed, 3.5f);
}

TEST_F(IslandStory, TheFirstBossesMushroomWakesShailushayWithItsBarItsDynamiteAndTheEastGate) {
    EXPECT_FALSE(world.Find("ShaiBoss"));
    SceneObject* mushroom =
        Clone(TemplateRef{&Assets::Load<Template>("FinalMushroom")},
              Obj("MushroomArena").GetTransform().Position(), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(mushroom);
    Frame();
    Get<MushroomCollector>("Player").TakeHit(*mushroom);
    Frame();
    // The boss takes its bar and both dynamite spawners from the collector on the player.
    Shailushay& boss = Get<Shailushay>("ShaiBoss");
    EXPECT_EQ(boss.healthSlider.Get(), &Get<Slider>("StoryCanvas/ShaiHP"));
    EXPECT_EQ(boss.easySpawner.Get(), &Get<TrotilSpawner>("EasyDynamite"));
    EXPECT_EQ(boss.hardSpawner.Get(), &Get<TrotilSpawner>("HardDynamite"));
    // Its gate lets the player out east, carrying the sabre.
    Get<PlayerController>("Player").sable->SetActive(true);
    Place(Obj("BossGate/Inside").GetTransform().Position());
    EXPECT_TRUE(Get<Animator>("ArenaEastGate").GetBool("hasMushrooms"));
}

TEST_F(IslandStory, TheBeastOnTheBeachDrivesThePlayerOverTheSeaToTheFarShore) {
    Place(Obj("Beast").GetTransform().Position() + glm::vec3(-3, 1.2f, 0));
    ASSERT_TRUE(world.Find("Screen/Dialogue"));
    EXPECT_NE(Line().find("laboratory"), std::string::npos) << Line();
    FinishDialogue();
    Run(1);  // the fight starts 0.8 s after the screen closes
    EXPECT_FALSE(world.Find("PierBarrier"));
    EXPECT_TRUE(world.Find("BeastDynamite"));
    EXPECT_EQ(store->GetString("Pier1"), "true");

    BoatSwitch& boat = Get<BoatSwitch>("Boat");
    Place(Obj("Piers/1/Landing").GetTransform().Position());
    ASSERT_TRUE(boat.pierIsNear);
    boat.PressButton();
    Frame();
    ASSERT_TRUE(boat.Sailing());
    EXPECT_EQ(store->GetString("Pier1"), "false");
    EXPECT_TRUE(Get<TrotilSpawner>("Boat/Dynamite").IsEnabled());
    EXPECT_LT(glm::distance(Obj("Beast").GetTransform().Position(),
                            Obj("BeastFinalPos").GetTransform().Position()),
              0.5f);  // standing on the far shore's navigation mesh

    SailTo(329);
    ASSERT_TRUE(boat.pierIsNear);
    boat.PressButton();
    Frame();
    ASSERT_FALSE(boat.Sailing());
    EXPECT_EQ(store->GetString("Pier2"), "false");
    Run(0.2);
    ASSERT_TRUE(world.Find("Screen/Dialogue"));
    EXPECT_NE(Line().find("crossed the sea"), std::string::npos) << Line();
    FinishDialogue();
    Run(1);
    EXPECT_FALSE(world.Find("Beast"));
    EXPECT_TRUE(world.Find("FlowerPile"));
    EXPECT_GT(Obj("Player").GetTransform().Position().y, 20.0f);  // on the far shore's sand

    // Pier 3, a few steps up the shore, takes the player back.
    Place(Obj("Piers/3").GetTransform().Position() + glm::vec3(2, 0.5f, 0));
    EXPECT_TRUE(boat.pierIsNear);
    EXPECT_TRUE(Obj("BoatCanvas/BoatButton").ActiveSelf());
}

TEST_F(IslandStory, TheMushroomsOnTheWayToTheTrollMakeExactlyTheTwentyItAsksFor) {
    MushroomCollector& collector = Get<MushroomCollector>("Player");
    for (int n = 1; n <= 17; ++n) collector.TakeHit(Obj(std::to_string(n)));
    EXPECT_EQ(collector.mushrooms, 20);
    const glm::vec3 before = Obj("EnemyTroll").GetTransform().Position() + glm::vec3(-4, 1, -2);
    Place(before);
    FinishDialogue();  // the first meeting
    Place(before + glm::vec3(-8, 0, 0));
    Place(before);
    EXPECT_TRUE(Logged("DialogueSwitch: dialogue 2"));
    FinishDialogue();
    Run(8);
    EXPECT_EQ(Get<Text>("TrollTable/Price").GetText(), "вход = 21");
    EXPECT_TRUE(Get<TrollThrower>("EnemyTroll").IsEnabled());
}

TEST_F(IslandStory, TheArenaEndsInTheFirstBossWhoseMushroomLiesOnTheArenaFloor) {
    Get<MushroomGame>("MushroomArena").startGameTime = 3;  // a short countdown will do here
    Place(Obj("MushroomArena").GetTransform().Position());
    Run(3 + 8.5);  // the countdown, then the boss-fight sequence
    ASSERT_TRUE(world.Find("Boss"));
    EXPECT_TRUE(world.Find("StoryCanvas/BossHP"));
    const glm::vec3 player = Obj("Player").GetTransform().Position();
    EXPECT_LT(glm::distance(player, Obj("MushroomArena/BeforeFight").GetTransform().Position()),
              1.5f);
    // Put there, the player stands in the boss-music volume.
    EXPECT_TRUE(PlayingVariant() == 5 || PlayingVariant() == 6) << PlayingVariant();
    Get<Boss>("Boss").TakeDamage(1000);
    Run(1);
    EXPECT_FALSE(world.Find("Boss"));
    SceneObject& mushroom = Obj("FinalMushroom");
    // It lies where the boss fell, on the clearing's ground (21 m), not under it.
    EXPECT_NEAR(mushroom.GetTransform().Position().y, 21, 2.5f);
    Get<MushroomCollector>("Player").TakeHit(mushroom);
    EXPECT_TRUE(world.Find("ShaiBoss"));
}
