/*
 * Plays the arena game from the player's entry to the boss's arrival in a small hand-built scene.
 * MakeArena wires a MushroomGame to its timer, animators, spawn point and boss bar; a test then
 * passes the player's capsule to OnVolumeEnter itself and steps frames to watch the result. In the
 * second test the lengths of the Run calls add up, so changing one shifts the checks after it.
 */
#include "StoryFixture.h"
#include "enemies/Boss.h"
#include "enemies/MushroomHunter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "story/MushroomGame.h"

class MushroomArena : public StoryTest {
protected:
    // The timer and the boss bar start inactive, so a later ActiveSelf() shows the game's own
    // doing.
    MushroomGame& MakeArena(float gameTime, float minTime) {
        playerBody = &Player({0, 1, -20});
        controller = &playerBody->AddComponent<PlayerController>();
        SceneObject& arena = Make("Arena");
        arena.AddComponent<SphereCollider>().SetTrigger(true);
        MushroomGame& g = arena.AddComponent<MushroomGame>();
        g.enemies = {T("CentralMushroom")};
        g.spawnPoints = {&Make("Spawn", {5, 0, 5}).GetTransform()};
        SceneObject& timer = Make("Timer");
        g.timerText = &timer.AddComponent<Text>();
        timer.SetActive(false);
        g.player = controller;
        g.mushroomAnimator = &AnimatorOn(Make("Mushrooms"), "gameOver");
        g.fenceAnimator = &AnimatorOn(Make("Fence"), "bossfightStarted");
        g.boss = T("Boss");
        g.bossHP = &Make("BossHP");
        g.bossHP->AddComponent<Slider>();
        g.bossHP->SetActive(false);
        g.posBeforeBossfight = &Make("Before", {0, 1, -5}).GetTransform();
        g.bossSpawnPos = &Make("BossSpawn", {0, 1, 8}).GetTransform();
        g.startGameTime = gameTime;
        g.startTimeBetweenSpawn = 3;
        g.decreaseTime = 1;
        g.minTime = minTime;
        Frame();
        return g;
    }
    Collider& PlayerCollider() { return *playerBody->GetComponent<CapsuleCollider>(); }

    SceneObject* playerBody = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(MushroomArena, TheCountdownShowsMinutesAndSecondsAndSpawnsFasterDownToTheFloor) {
    for (float minTime : {1.0f, 1.5f}) {
        SCOPED_TRACE(minTime);
        // Mushrooms left from the first pass would be counted in the second and spoil its spawn
        // times.
        for (SceneObject* r : world.ActiveScene().Roots()) Destroy(*r);
        Frame();
        // The display drops the fraction: 65.7 s is 1 minute and 5 whole seconds, 01:05, where
        // rounding would give 01:06.
        MushroomGame& g = MakeArena(65.7f, minTime);
        g.OnVolumeEnter(PlayerCollider());
        EXPECT_TRUE(g.timerText->GetObject().ActiveSelf());
        EXPECT_FALSE(g.GetComponent<SphereCollider>()->IsEnabled());
        std::vector<double> spawns;
        int seen = 0;
        for (int frame = 0; frame < 60 * 9; ++frame) {
            Frame();
            if (frame == 0) {
                EXPECT_EQ(g.timerText->GetText(), "01:05");
            }
            if (Named("CentralMushroom") > seen) {
                ++seen;
                spawns.push_back(frame * kFrame);
            }
        }
        ASSERT_GE(spawns.size(), 5u);
        // The interval starts at 3 and drops by 1, so spawns fall at about 0, 3, 5, 6 and 7 s. A
        // minTime of 1.5 gives the same gaps: 2 is above it and still drops to 1, so the floor
        // stops further drops without clamping the value.
        const double gaps[] = {3, 2, 1, 1};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(spawns[i + 1] - spawns[i], gaps[i], 2.5 * kFrame);
        EXPECT_EQ(spawns[0], 0);
        g.OnVolumeEnter(PlayerCollider());  // a second entry changes nothing
        EXPECT_GT(g.gameTime, 50);
    }
}

TEST_F(MushroomArena, TimeUpKillsTheHuntersHoldsThePlayerSixSecondsAndBringsTheBoss) {
    MushroomGame& g = MakeArena(0.5f, 1);
    MushroomHunter& weak = *Spawn("MushroomHunter", {10, 1, 10}).GetComponent<MushroomHunter>();
    MushroomHunter& tough = *Spawn("MushroomHunter", {-10, 1, 10}).GetComponent<MushroomHunter>();
    Frame();
    // Time running out deals 1000: 1000 - 1000 leaves nothing and that hunter dies, 1001 - 1000
    // leaves 1.
    weak.health = 1000;
    tough.health = 1001;
    g.OnVolumeEnter(PlayerCollider());
    Run(0.55);
    EXPECT_TRUE(g.alreadyStarted);
    EXPECT_FALSE(g.timerText->GetObject().ActiveSelf());
    EXPECT_TRUE(g.mushroomAnimator->GetBool("gameOver"));
    EXPECT_EQ(Count<MushroomHunter>(), 1);
    EXPECT_EQ(tough.health, 1);

    // From entry the checks fall at 0.55, 2.55, 4.55, 8.45 and 8.65 s. Time is up at 0.5, and a
    // release between the last two fits six seconds counted from 2.5.
    Run(2);
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_NEAR(playerBody->GetTransform().Position().z, -5, 0.01f);
    Run(2);
    EXPECT_TRUE(g.fenceAnimator->GetBool("bossfightStarted"));
    EXPECT_FALSE(controller->IsEnabled());
    EXPECT_EQ(Count<Boss>(), 0);
    Run(3.9);
    EXPECT_FALSE(controller->IsEnabled());
    Run(0.2);
    EXPECT_TRUE(controller->IsEnabled());
    EXPECT_TRUE(g.bossHP->ActiveSelf());
    EXPECT_FALSE(g.IsEnabled());
    ASSERT_EQ(Count<Boss>(), 1);
    Boss& boss = *world.FindObjectOfType<Boss>();
    EXPECT_EQ(boss.healthSlider.Get(), g.bossHP->GetComponent<Slider>());
    EXPECT_EQ(boss.health, 100);
}
