/*
 * Plays the fights in the loaded Island scene, moving the player straight to pickups, the gate and
 * the spawn area instead of walking there. Contact with those places sets off the game's own code,
 * and the tests read the outcome from scene objects, the store and the log. Weapons are used
 * through their canvas buttons, which become active only once the weapon has been taken.
 */
#include "CombatFixture.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "story/MushroomChecker.h"
#include "story/MushroomCollector.h"
#include "weapons/Sable.h"

// The island's fights: the sabre lies near the start, its button swings it, enemies walk there
// and more come out of a spawner, and with the sabre and five mushrooms the gate opens.
class IslandCombat : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    // Moves an object and then runs 0.2 s, so that contacts at the new place have taken effect
    // when the caller checks them.
    void Place(const std::string& path, glm::vec3 p) {
        Obj(path).GetTransform().SetPosition(p);
        Run(0.2);
    }
};

TEST_F(IslandCombat, TheSabreIsPickedUpSwungByItsButtonAndOpensTheGate) {
    EXPECT_FALSE(Get<PlayerController>("Player").sableButton->ActiveSelf());
    EXPECT_TRUE(Obj("Enemy1").GetComponent<Enemy>() && Obj("Enemy2").GetComponent<Enemy>());
    Place("Player", Obj("SablePickup").GetTransform().Position() + glm::vec3(0, 0.4f, 0));
    EXPECT_FALSE(world.Find("SablePickup"));
    EXPECT_EQ(store->GetString("Sable"), "true");
    ASSERT_TRUE(Obj("Canvas/SableButton").ActiveSelf());

    Sable& sable = Get<Sable>("CameraHolder/Camera/SabreHolder/Sable");
    Get<Button>("Canvas/SableButton").Press();
    EXPECT_TRUE(sable.clickChecker);
    EXPECT_NE(sable.weaponAnimator->GetCurrentStateName(), "idle");

    MushroomCollector& collector = Get<MushroomCollector>("Player");
    for (const char* m : {"1", "2", "5"}) collector.TakeHit(Obj(m));  // two and the pile
    ASSERT_GE(collector.mushrooms, 5);
    const glm::vec3 opening = Obj("MushroomGate/OpeningPoint").GetTransform().Position();
    Place("Player", opening + glm::vec3(0, 0.5f, 0));
    Animator& door = Get<Animator>("MushroomGateDoor");
    EXPECT_TRUE(door.GetBool("hasMushrooms"));
    // Measured after the door was told to open, so any drop during the 0.2 s in Place is not
    // counted; the door must sink more than 3 m from here.
    const float shut = Obj("MushroomGateDoor/Door").GetTransform().Position().y;
    Run(2);
    EXPECT_LT(Obj("MushroomGateDoor/Door").GetTransform().Position().y, shut - 3);
}

TEST_F(IslandCombat, HitsShowInTheBloodOverlay) {
    // The overlay's alpha is the share of health lost: 40 of 100 gives 0.4.
    Get<PlayerHealth>("Player").TakeDamage(40);
    Frame();
    EXPECT_FLOAT_EQ(Get<Image>("Canvas/Blood").color.a, 0.4f);
}

TEST_F(IslandCombat, WalkingIntoTheSpawnAreaBringsOutAnEnemy) {
    // The scene already holds enemies of its own, so the test compares with this count rather than
    // expecting exactly one.
    const size_t before = FindObjectsOfType<Enemy>().size();
    Place("Player", Obj("EnemySpawnArea").GetTransform().Position());
    EXPECT_EQ(FindObjectsOfType<Enemy>().size(), before + 1);
    EXPECT_FALSE(world.Find("EnemySpawnArea"));
    EXPECT_TRUE(Logged("EnemySpawner EnemySpawnArea spawned"));
}

TEST_F(IslandCombat, TheSparksWeaponTakenAtItsStandHurtsTheFirstBoss) {
    EXPECT_FALSE(world.Find("CameraHolder/Camera/SparksWeapon"));
    EXPECT_FALSE(world.Find("Canvas/WeaponButton"));
    Place("Player", Obj("SparksStand").GetTransform().Position() + glm::vec3(0, 1, 0));
    EXPECT_TRUE(Logged("SparksPickup: the player takes the sparks weapon"));
    EXPECT_FALSE(world.Find("SparksStand"));
    ASSERT_TRUE(Obj("Canvas/WeaponButton").ActiveSelf());

    // A boss 6 m ahead of the camera takes the sparks the button fires.
    Transform& camera = Obj("CameraHolder/Camera").GetTransform();
    SceneObject* boss = Clone(TemplateRef{&Assets::Load<Template>("Boss")},
                              camera.Position() + camera.Forward() * 6.0f, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(boss);
    Boss& target = *boss->GetComponent<Boss>();
    Frame();
    const float before = target.health;
    // Up to three shots, each with a second to reach the boss, stopping at the first that lowers
    // its health; a single miss does not fail the test.
    for (int shot = 0; shot < 3 && target.health == before; ++shot) {
        Get<Button>("Canvas/WeaponButton").Press();
        Run(1);
    }
    EXPECT_LT(target.health, before);
}
