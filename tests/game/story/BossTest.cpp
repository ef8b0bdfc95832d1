/*
 * Puts each of the two bosses in a small scene and checks its moves, strikes, rests and death
 * against the clock. MakeBoss builds the boss and the player; a test typically seeds the random
 * pick with SeedFor, starts a move through Choose or straight through ChooseMoveset, then counts
 * named objects as Run advances time. The state to watch is isAttacking, which is set while a move
 * runs and keeps Choose from starting another. Tests that build several bosses call ClearScene
 * before each new one.
 */
#include "StoryFixture.h"
#include "enemies/Boss.h"
#include "enemies/MushroomDamage.h"
#include "enemies/Shailushay.h"
#include "enemies/TrotilSpawner.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Slider.h"

class Bosses : public StoryTest {
protected:
    // A boss of type B by code, with the shipped templates and its throwing points, and the
    // player 10 m ahead of it.
    template <class B>
    B& MakeBoss(float health) {
        player = &Player({0, 1, 10});
        SceneObject& root = Make("TheBoss", {0, 1, 0});
        root.SetTag("Enemy");
        SceneObject& normal = Make("AttackPosNormal", {0, 1.4f, 0}, &root);
        SceneObject& down = Make("AttackPosDown", {0, 1, 1.2f}, &root);
        down.GetTransform().SetLocalEulerAngles({8, 0, 0});
        B& b = root.AddComponent<B>();
        // Current health is set apart from startHealth, so a boss can begin right beside a
        // threshold, such as 16 against 15, while its full health stays 100.
        b.startHealth = 100;
        b.health = health;
        b.player = &player->GetTransform();
        b.stick = T("BossStick");
        b.preLightning = T("LightningWarning");
        b.lightning = T("Lightning");
        b.magicSound = T("MagicSound");
        b.deathEffect = T("BossDeath");
        b.finalMushroom = T("ShaiReward");
        b.attackPosNormal = &normal.GetTransform();
        b.attackPosDown = &down.GetTransform();
        // Only Boss gets these two; if constexpr drops the branch for Shailushay, which then needs
        // no such members.
        if constexpr (std::is_same_v<B, Boss>) {
            b.earthquake = T("Earthquake");
            b.lightningCenter = &root.GetTransform();
        }
        return b;
    }
    // Objects awaiting destruction are skipped, so a stick or mark on its way out no longer
    // counts. Positions come in the order the scene lists its objects.
    std::vector<glm::vec3> Where(const std::string& name) {
        std::vector<glm::vec3> at;
        for (auto& o : world.ActiveScene().Objects())
            if (o && o->Name() == name && !world.IsDestroyPending(*o))
                at.push_back(o->GetTransform().Position());
        return at;
    }
    std::vector<SceneObject*> Sticks() {
        std::vector<SceneObject*> out;
        for (auto& o : world.ActiveScene().Objects())
            if (o && o->Name() == "BossStick") out.push_back(o.get());
        return out;
    }
    // Leaves player pointing at a destroyed object until the next MakeBoss sets it.
    void ClearScene() {
        for (SceneObject* r : world.ActiveScene().Roots()) Destroy(*r);
        Frame();
    }
    SceneObject* player = nullptr;
};

TEST_F(Bosses, TheFirstBossMovesFollowTheirTimelines) {
    struct Case {
        int roll;
        float health;
        const char* placed;
        int atOnce, atEnd;  // how many stand at t = 0 and just before the move ends
        double end;
    };
    const Case cases[] = {
        {0, 100, "BossStick", 1, 6, 1.8},
        {1, 16, "BossStick", 1, 4, 2.4},
        {1, 15, "Earthquake", 1, 1, 3},  // exactly 15: the earthquake
        {2, 100, "LightningWarning", 7, 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roll) + " at " + std::to_string(c.health));
        ClearScene();
        Boss& boss = MakeBoss<Boss>(c.health);
        Frame();
        // Seeded right before the choice, since a random draw in between could change which move
        // comes up.
        SeedFor(3, c.roll);
        boss.Choose(true, false);  // a chase frame with no move running
        EXPECT_TRUE(boss.isAttacking);
        EXPECT_EQ(Named(c.placed), c.atOnce);
        // Looks 0.05 s before and after the end: a 1.8 s move is checked at 1.75 and 1.85.
        Run(c.end - 0.05);
        EXPECT_EQ(Named(c.placed), c.atEnd);
        EXPECT_TRUE(boss.isAttacking);
        boss.Choose(true, false);  // no second move while one runs
        EXPECT_EQ(Named(c.placed), c.atEnd);
        Run(0.1);
        EXPECT_FALSE(boss.isAttacking);
    }
}

TEST_F(Bosses, SpinningSticksLeaveFromTheUpperPointAimedOnesAlongTheLowerOne) {
    Boss& boss = MakeBoss<Boss>(100);
    Frame();
    boss.SpawnStick(true);
    boss.SpawnStick(false);
    // Read before any frame runs: the sticks have not flown yet, so their positions equal the
    // throwing points exactly, and they are expected in spawn order.
    const std::vector<glm::vec3> sticks = Where("BossStick");
    ASSERT_EQ(sticks.size(), 2u);
    EXPECT_EQ(sticks[0], boss.attackPosNormal->Position());
    EXPECT_EQ(sticks[1], boss.attackPosDown->Position());
    EXPECT_EQ(Named("MagicSound"), 2);
}

TEST_F(Bosses, LightningFallsRoundThePlayerAtEachBossHeight) {
    Boss& first = MakeBoss<Boss>(100);
    Frame();
    SeedFor(3, 2);
    first.Choose(true, false);
    // Each mark falls in a 15 m square centred on the player at x 0, z 10. With no floor built
    // here the height is the boss's own, 0 for this one and 19 for the second.
    for (const glm::vec3& p : Where("LightningWarning")) {
        EXPECT_EQ(p.y, 0);
        EXPECT_LE(std::abs(p.x - 0), 7.5f);
        EXPECT_LE(std::abs(p.z - 10), 7.5f);
    }
    Run(1.05);
    EXPECT_EQ(Named("Lightning"), 7);
    EXPECT_FALSE(first.isAttacking);  // the volley ends the move after a second

    ClearScene();
    Shailushay& second = MakeBoss<Shailushay>(44);
    Frame();
    SeedFor(5, 0);
    // ChooseMoveset is called without Choose here, so the test itself raises the flag that the
    // move has to clear at its end.
    second.isAttacking = true;
    second.ChooseMoveset();
    const std::vector<glm::vec3> marks = Where("LightningWarning");
    ASSERT_EQ(marks.size(), 7u);
    for (const glm::vec3& p : marks) EXPECT_EQ(p.y, 19);
    Run(1.05);
    EXPECT_EQ(Named("Lightning"), 7);
    EXPECT_TRUE(second.isAttacking);  // its strikes go with the sticks, which end at 1.5 s
    Run(0.5);
    EXPECT_FALSE(second.isAttacking);
}

TEST_F(Bosses, LightningLandsOnTheGroundUnderItsMark) {
    // A raised floor: 19.5 m on the right half of the strike square, none on the left.
    constexpr int kGround = 3;
    for (bool second : {false, true}) {
        SCOPED_TRACE(second ? "second boss" : "first boss");
        ClearScene();
        // The top lies at 18.5 + 2 / 2 = 19.5, and x runs from 20 - 20 = 0 to 40. With the player
        // at x = 0, the floor's edge cuts through the middle of the strike square.
        SceneObject& floor = Make("Floor", {20, 18.5f, 10});
        floor.SetLayer(kGround);
        floor.AddComponent<BoxCollider>().SetSize({40, 2, 40});
        BossBase* boss = nullptr;
        if (second) {
            Shailushay& b = MakeBoss<Shailushay>(44);
            boss = &b;
        } else {
            boss = &MakeBoss<Boss>(100);
        }
        // The mask must hold the floor's layer, here bit 3, for the strike to find the floor.
        boss->whatIsGround = LayerMask{1u << kGround};
        player->GetTransform().SetPosition({0, 20.5f, 10});
        Frame();
        if (second) {
            SeedFor(5, 0);
            boss->isAttacking = true;
            static_cast<Shailushay*>(boss)->ChooseMoveset();
        } else {
            SeedFor(3, 2);
            boss->Choose(true, false);
        }
        const std::vector<glm::vec3> marks = Where("LightningWarning");
        ASSERT_EQ(marks.size(), 7u);
        // Off the floor the strike keeps the boss's own height.
        const auto height = [second](glm::vec3 p) {
            return p.x >= 0 ? 19.5f : second ? 19.f : 0.f;
        };
        for (const glm::vec3& p : marks) EXPECT_NEAR(p.y, height(p), 1e-3);
        Run(1.05);
        const std::vector<glm::vec3> bolts = Where("Lightning");
        EXPECT_EQ(bolts.size(), 7u);
        for (const glm::vec3& p : bolts) EXPECT_NEAR(p.y, height(p), 1e-3);
    }
}

TEST_F(Bosses, AtExactly45TheSecondBossCallsNoLightningAndTheHardSpawner) {
    Shailushay& boss = MakeBoss<Shailushay>(45);
    boss.easySpawner = &Make("Easy").AddComponent<TrotilSpawner>();
    boss.hardSpawner = &Make("Hard").AddComponent<TrotilSpawner>();
    // Both start disabled, so whichever is on later was switched on by the move.
    boss.easySpawner->SetEnabled(false);
    boss.hardSpawner->SetEnabled(false);
    Frame();
    SeedFor(5, 1);
    boss.ChooseMoveset();
    EXPECT_EQ(Named("LightningWarning"), 0);
    Run(1.3);
    EXPECT_EQ(Named("BossStick"), 9);      // eight named, nine thrown, all aimed
    for (SceneObject* stick : Sticks()) {  // flying from the lower point along its aim
        // The lower point is only pitched, 8 degrees about x, so an aimed flight has no sideways
        // part and x stays 0.
        EXPECT_NEAR(stick->GetTransform().Position().x, 0, 1e-4f);
        EXPECT_EQ(stick->GetTransform().Rotation(), boss.attackPosDown->Rotation());
    }

    // The threshold belongs to the hard side: 45 enables hardSpawner, 46 easySpawner. The hard one
    // gets 3.05 s to finish, the easy one 2.05.
    for (float health : {45.0f, 46.0f}) {
        boss.health = health;
        boss.isAttacking = true;
        SeedFor(5, 4);
        boss.ChooseMoveset();
        TrotilSpawner& on = health > 45 ? *boss.easySpawner : *boss.hardSpawner;
        TrotilSpawner& off = health > 45 ? *boss.hardSpawner : *boss.easySpawner;
        EXPECT_TRUE(on.IsEnabled());
        EXPECT_FALSE(off.IsEnabled());
        Run(health > 45 ? 2.05 : 3.05);
        EXPECT_FALSE(on.IsEnabled());
        EXPECT_FALSE(boss.isAttacking);
    }
}

TEST_F(Bosses, TheThirdMoveAndEveryMoveAfterASpeedUpComeAfterAHarmlessRest) {
    Arena();
    Shailushay& boss = MakeBoss<Shailushay>(100);
    NavAgent& agent = boss.GetObject().AddComponent<NavAgent>();
    // 3.5 and startSpeed's 5 tell the two sources apart: the agent keeps 3.5 through the plain
    // moves, and the speed-up ends on 5 instead of going back to 3.5.
    agent.SetSpeed(3.5f);
    boss.agent = &agent;
    boss.animator = &AnimatorOn(boss.GetObject(), "isStanding", "runSpeed");
    boss.startDamage = 12;
    boss.startSpeed = 5;
    Frame();
    EXPECT_EQ(boss.damage, 12);

    // Two moves without a rest; the agent keeps its own speed.
    for (int move = 0; move < 2; ++move) {
        SeedFor(5, 0);
        boss.Choose(true, false);
        EXPECT_EQ(boss.restCount, move + 1);
        Run(1.6);
        EXPECT_FALSE(boss.isAttacking);
    }
    EXPECT_EQ(agent.Speed(), 3.5f);

    // The third stands for 4.5 s, dealing nothing, before its move.
    SeedFor(5, 2);
    boss.Choose(true, false);
    EXPECT_TRUE(boss.animator->GetBool("isStanding"));
    EXPECT_EQ(agent.Speed(), 0);
    EXPECT_EQ(boss.damage, 0);
    // 4.4 s is still inside the rest and 4.6 s is past it. The new seed has to go in between, as
    // the next move is picked when the rest ends.
    Run(4.4);
    EXPECT_EQ(boss.damage, 0);
    SeedFor(5, 2);  // the move after the rest: a speed-up
    Run(0.2);
    EXPECT_FALSE(boss.animator->GetBool("isStanding"));
    EXPECT_EQ(boss.damage, 12);
    EXPECT_EQ(agent.Speed(), 5 * 2.4f);
    EXPECT_EQ(boss.animator->GetFloat("runSpeed"), 2);
    Run(7);
    EXPECT_EQ(agent.Speed(), 5);
    EXPECT_EQ(boss.animator->GetFloat("runSpeed"), 1);
    EXPECT_FALSE(boss.isAttacking);

    // Right after the speed-up the check rests again.
    boss.Choose(true, false);
    // One move has run since the last rest, fewer than the two allowed at the start; the speed-up
    // alone brings this rest.
    EXPECT_TRUE(boss.animator->GetBool("isStanding"));
    EXPECT_EQ(boss.damage, 0);
}

TEST_F(Bosses, ABossDiesHalfASecondAfterItsHealthRunsOut) {
    Boss& boss = MakeBoss<Boss>(100);
    SceneObject& bar = Make("Bar");
    boss.healthSlider = &bar.AddComponent<Slider>();
    Frame();
    EXPECT_EQ(boss.healthSlider->Value(), 1);
    // Two hits take 100 down to -20, and both land before the death delay is over, so the second
    // must not begin another death.
    boss.TakeDamage(60);
    boss.TakeDamage(60);
    Frame();
    EXPECT_EQ(boss.healthSlider->Value(), 0);  // below zero shows empty
    Run(0.4);
    EXPECT_TRUE(world.Find("TheBoss"));
    Run(0.2);
    EXPECT_FALSE(world.Find("TheBoss"));
    EXPECT_EQ(Named("BossDeath"), 1);  // two deadly hits, one death
    EXPECT_EQ(Named("ShaiReward"), 1);
    EXPECT_TRUE(Logged("TheBoss died"));
}

TEST_F(Bosses, MushroomDamageHurtsTheSecondBossOnlyWhileItLives) {
    Shailushay& boss = MakeBoss<Shailushay>(100);
    SceneObject& a = Make("Shroom");
    a.AddComponent<MushroomDamage>().damage = 30;
    SceneObject& b = Make("Shroom2");
    b.AddComponent<MushroomDamage>().damage = 30;
    Frame();
    // The damage comes from the mushroom's own destruction: 100 - 30 = 70. The second mushroom has
    // to outlast the boss to show the case with no target.
    Destroy(a);
    Frame();
    EXPECT_EQ(boss.health, 70);
    Destroy(boss.GetObject());
    Frame();
    Destroy(b);
    Frame();  // nothing to hurt, nothing breaks
    EXPECT_FALSE(world.Find("Shroom2"));
}
