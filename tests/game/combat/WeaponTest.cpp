/*
 * Checks the three ways the player does damage, namely the sabre, the spark gun and thrown
 * projectiles, and the pickup that unlocks the sabre. A sabre swing opens a short window in which
 * one valid target can be hurt, so most sabre tests call Attack and then feed colliders to the
 * blade in a chosen order. Targets carry their tag and collider on a child and their health on the
 * root, so weapons have to climb from the collider to find what they hurt. Spark and projectile
 * tests mostly run real flight and compare positions worked out from speed and time.
 */
#include "CombatFixture.h"
#include "enemies/BasicEnemy.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/MushroomHunter.h"
#include "enemies/Shailushay.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Collision.h"
#include "player/PlayerController.h"
#include "weapons/ProjectileAddon.h"
#include "weapons/Sable.h"
#include "weapons/SablePickup.h"
#include "weapons/SparksBullet.h"
#include "weapons/WeaponController.h"

class Weapons : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Ground();
        Frame();
    }
    // Builds the blade with its collider off, so a test can see Attack switch it on. There is no
    // rigid body here; tests that call OnVolumeEnter by hand do without it, and the one that
    // relies on physics adds its own.
    Sable& MakeSabre() {
        SceneObject& holder = Make("SabreHolder", {0, 1, 0});
        Animator& a = holder.AddComponent<Animator>();
        a.SetController(&Assets::Load<AnimatorController>("animators/Sabre.json"));
        SceneObject& blade = Make("Sable", {0, 0, 0}, &holder);
        blade.SetTag("Sable");
        BoxCollider& box = Trigger<BoxCollider>(blade);
        box.SetEnabled(false);
        Sable& s = blade.AddComponent<Sable>();
        s.damage = 25;
        s.weaponAnimator = &a;
        s.boxCollider = &box;
        s.swingSounds = {T("SwingSound")};
        s.damageSounds = {T("SabreHitSound")};
        s.damageEffect = T("SabreHitEffect");
        return s;
    }
    // A tagged target of `kind` ("Enemy", "Shailushay", "none") with its collider on a child.
    Collider& Target(const std::string& kind, glm::vec3 at) {
        // The kind doubles as the object's name. A kind that matches no case below, such as
        // "none", yields a tagged collider with no enemy component above it.
        SceneObject& root = Make(kind, at);
        if (kind == "Enemy") root.AddComponent<Enemy>().health = 100;
        if (kind == "Shailushay") root.AddComponent<Shailushay>().health = 100;
        if (kind == "Hunter") root.AddComponent<MushroomHunter>().health = 30;
        if (kind == "Boss") root.AddComponent<Boss>().health = 100;
        SceneObject& part = Make("Body", {0, 0, 0}, &root);
        part.SetTag("Enemy");
        return part.AddComponent<CapsuleCollider>();
    }
    int Nyahs() const {
        int n = 0;
        // The comparison is true or false and adds 1 or 0; a line counts when it is exactly this
        // text.
        for (const std::string& l : logLines) n += l == "NYAH";
        return n;
    }
};

TEST_F(Weapons, OneSwingHurtsOneTargetInsideItsWindowOnly) {
    Sable& s = MakeSabre();
    Collider& a = Target("Enemy", {0, 1, 3});
    Collider& b = Target("Enemy", {3, 1, 3});
    Enemy& ea = *a.GetObject().Root().GetComponent<Enemy>();
    Enemy& eb = *b.GetObject().Root().GetComponent<Enemy>();
    Frame();

    // The handler is called directly, so what refuses the hit is the closed window and not the
    // disabled collider.
    s.OnVolumeEnter(a);  // no window open
    EXPECT_EQ(ea.health, 100);

    s.Attack();
    EXPECT_TRUE(s.boxCollider->IsEnabled());
    const std::string& state = s.weaponAnimator->GetCurrentStateName();
    // Which of the four swings plays is left open, so any of them passes.
    EXPECT_TRUE(state == "1" || state == "2" || state == "3" || state == "4") << state;
    EXPECT_EQ(Named("SwingSound"), 1);
    s.OnVolumeEnter(a);
    s.OnVolumeEnter(b);
    EXPECT_EQ(ea.health, 75);
    // The second target entered during the same swing, but the first hit had already spent it.
    EXPECT_EQ(eb.health, 100);
    EXPECT_EQ(Nyahs(), 1);
    EXPECT_EQ(Named("SabreHitSound"), 1);
    EXPECT_EQ(Named("SabreHitEffect"), 1);
    // 0.4 s is long enough for both the attack window and the swing animation to run out.
    Run(0.4);
    EXPECT_TRUE(s.boxCollider->IsEnabled());  // the hit closed the window, not the blade
    EXPECT_EQ(s.weaponAnimator->GetCurrentStateName(), "idle");
    s.Attack();
    Run(0.25);
    EXPECT_FALSE(s.boxCollider->IsEnabled());  // the next window's end puts it away
}

TEST_F(Weapons, ASecondSwingsWindowEndsWithTheFirst) {
    Sable& s = MakeSabre();
    Collider& a = Target("Enemy", {0, 1, 3});
    Frame();
    s.Attack();
    // The second swing starts while the first window is still open, so the two overlap.
    Run(0.15);
    s.Attack();
    Run(0.1);  // the first window is over; it closed the blade and the second window too
    EXPECT_FALSE(s.clickChecker);
    EXPECT_FALSE(s.boxCollider->IsEnabled());
    s.OnVolumeEnter(a);
    // The second swing is 0.1 s old here, yet a contact does nothing, because the end of the first
    // window shut both.
    EXPECT_EQ(a.GetObject().Root().GetComponent<Enemy>()->health, 100);
}

TEST_F(Weapons, TheSabreHurtsTheSecondBossAndIgnoresTaggedThingsWithoutATarget) {
    Sable& s = MakeSabre();
    Collider& boss = Target("Shailushay", {0, 1, 3});
    Collider& rock = Target("none", {3, 1, 3});
    Frame();
    s.Attack();
    // A tagged collider without anything to hurt must not spend the swing: no sound, no effect,
    // and the window stays open for the boss that follows.
    s.OnVolumeEnter(rock);
    EXPECT_EQ(Named("SabreHitSound"), 0);
    EXPECT_EQ(Named("SabreHitEffect"), 0);
    EXPECT_TRUE(s.clickChecker);
    s.OnVolumeEnter(boss);
    EXPECT_EQ(boss.GetObject().Root().GetComponent<Shailushay>()->health, 75);
    // The log line comes with hits on an Enemy, as in the first sabre test; the boss loses 25
    // without it.
    EXPECT_EQ(Nyahs(), 0);
}

TEST_F(Weapons, ASwingThroughARealEnemyHitsItOnce) {
    Sable& s = MakeSabre();
    // Here physics has to report the overlap, and a kinematic body lets the trigger take part
    // without falling.
    s.GetObject().AddComponent<RigidBody>().SetKinematic(true);
    Collider& a = Target("Enemy", {0, 1, 0.6f});
    Run(0.1);
    s.Attack();
    Run(0.1);
    EXPECT_EQ(a.GetObject().Root().GetComponent<Enemy>()->health, 75);
    // The hit ended the first window but left the collider on, so the blade still overlaps the
    // target as the second swing begins.
    s.Attack();
    Run(0.1);  // the blade was already inside: no new entry, no hit
    EXPECT_EQ(a.GetObject().Root().GetComponent<Enemy>()->health, 75);
}

TEST_F(Weapons, SparksFlyStraightAndOnlyTheLatestOneFlies) {
    SceneObject& gun = Make("Gun", {0, 1, 0});
    SceneObject& muzzle = Make("Muzzle", {0, 0, 0.5f}, &gun);
    WeaponController& w = gun.AddComponent<WeaponController>();
    w.sparksEffect = T("Spark");
    w.sparksPos = &muzzle.GetTransform();
    w.sparksSpeed = 10;
    w.sounds = {T("SparksShotSound")};
    Frame();
    w.SpawnSparks();
    EXPECT_EQ(Named("SparksShotSound"), 1);
    // Kept before the second shot, since newSparks will then point at the new spark.
    SceneObject* first = w.newSparks.Get();
    Run(0.5);
    const glm::vec3 stopped = first->GetTransform().Position();
    // The muzzle is 0.5 ahead and the spark covers 10 × 0.5 = 5 units, giving 5.5; the tolerance
    // is a little more than one frame of flight, 10/60.
    EXPECT_NEAR(stopped.z, 5.5f, 0.2f);
    gun.GetTransform().SetEulerAngles({0, 90, 0});  // the second flies along +x
    w.SpawnSparks();
    Run(0.5);
    // An exact comparison is meant: once a newer spark exists, the older one must not move at all.
    EXPECT_EQ(first->GetTransform().Position(), stopped);
    EXPECT_NEAR(w.newSparks->GetTransform().Position().x, 5.5f, 0.2f);
}

TEST_F(Weapons, ASparkHurtsWhatTakesSparksAndFliesThroughWhatDoesNot) {
    SceneObject& gun = Make("Gun", {0, 1, 0});
    WeaponController& w = gun.AddComponent<WeaponController>();
    w.sparksEffect = T("Spark");
    w.sparksPos = &gun.GetTransform();
    w.sparksSpeed = 10;
    w.sounds = {T("SparksShotSound")};
    Collider& boss2 = Target("Shailushay", {0, 1, 3});  // tagged, takes no sparks: passed
    // It stands behind the boss on the same line, so the spark has to pass through the boss at z 3
    // to reach it at z 6.
    Collider& enemy = Target("Enemy", {0, 1, 6});
    Frame();
    w.SpawnSparks();
    // 0.8 s at speed 10 allows 8 units, enough for the whole path.
    Run(0.8);
    EXPECT_EQ(boss2.GetObject().Root().GetComponent<Shailushay>()->health, 100);
    // A spark takes 20: 100 - 20 = 80.
    EXPECT_EQ(enemy.GetObject().Root().GetComponent<Enemy>()->health, 80);
    EXPECT_FALSE(w.newSparks);
    // One burst for the enemy, and none from passing the boss.
    EXPECT_EQ(Named("FireballBurst"), 1);

    // Hunters and the first boss take sparks as well.
    Collider& hunter = Target("Hunter", {20, 1, 0});
    Collider& boss = Target("Boss", {-20, 1, 0});
    for (Collider* t : {&hunter, &boss}) {
        // These sparks start three units short of the target and the contact is made by hand, so
        // no flight is needed.
        SceneObject& spark = Spawn("Spark", t->GetTransform().Position() - glm::vec3(0, 0, 3));
        Frame();
        spark.GetComponent<SparksBullet>()->OnVolumeEnter(*t);
        EXPECT_TRUE(world.IsDestroyPending(spark));
        Frame();
    }
    // The hunter started at 30 and the boss at 100, so a spark of 20 leaves 10 and 80.
    EXPECT_EQ(hunter.GetObject().Root().GetComponent<MushroomHunter>()->health, 10);
    EXPECT_EQ(boss.GetObject().Root().GetComponent<Boss>()->health, 80);
    // An untagged wall ends a spark.
    SceneObject& wall = Make("Wall", {0, 1, -5});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.5f});
    // Half a turn points the gun along -z, towards the wall at z -5; 0.6 s allows 6 units of
    // flight.
    gun.GetTransform().SetEulerAngles({0, 180, 0});
    w.SpawnSparks();
    Run(0.6);
    EXPECT_FALSE(w.newSparks);
}

TEST_F(Weapons, ASparkKillsACarryingHunterWhichLeavesANewMushroom) {
    Collider& t = Target("Hunter", {0, 1, 0});
    MushroomHunter& h = *t.GetObject().Root().GetComponent<MushroomHunter>();
    h.newMushroom = T("CentralMushroom");
    SceneObject& spark = Spawn("Spark", {0, 1, -3});
    // Raised to the hunter's full health of 30, so that one spark kills.
    spark.GetComponent<SparksBullet>()->bulletDamage = 30;
    Frame();
    // Carrying is what makes the dying hunter leave a mushroom behind.
    h.hasPicked = true;
    h.walkPoint = {40, 0, 40};  // far from home
    spark.GetComponent<SparksBullet>()->OnVolumeEnter(t);
    Frame();
    EXPECT_EQ(Count<MushroomHunter>(), 0);
    EXPECT_EQ(Named("CentralMushroom"), 1);
}

TEST_F(Weapons, AProjectileSticksWhereItHitsAndNeverHurtsAfterwards) {
    SceneObject& wall = Make("Wall", {0, 1, 0});
    wall.AddComponent<BoxCollider>().SetSize({1, 2, 1});
    SceneObject& dummy = Make("Dummy", {5, 1, 0});
    dummy.AddComponent<BoxCollider>().SetSize({1, 2, 1});
    BasicEnemy& target = dummy.AddComponent<BasicEnemy>();
    target.health = 10;
    // Drops an arrow with a body and a small collider at a point. Both arrows start at y 3 over
    // boxes whose tops are at y 2, so gravity brings them down onto different kinds of object.
    auto arrow = [&](glm::vec3 at) -> ProjectileAddon& {
        SceneObject& a = Make("Arrow", at);
        a.AddComponent<RigidBody>();
        a.AddComponent<SphereCollider>().SetRadius(0.1f);
        ProjectileAddon& p = a.AddComponent<ProjectileAddon>();
        p.damage = 4;
        return p;
    };
    ProjectileAddon& stuck = arrow({0, 3, 0});
    Ref<ProjectileAddon> inTarget = &arrow({5, 3, 0});
    Run(1);
    EXPECT_TRUE(stuck.targetHit);
    EXPECT_TRUE(stuck.rb->IsKinematic());
    // Becoming a child of what it hit keeps the arrow attached to it, and the kinematic body stops
    // gravity from pulling it off.
    EXPECT_EQ(stuck.GetTransform().Parent(), &wall.GetTransform());
    const glm::vec3 at = stuck.GetTransform().Position();
    Run(0.5);
    EXPECT_EQ(stuck.GetTransform().Position(), at);

    // The one that hit the target hurt it and went.
    EXPECT_EQ(target.health, 6);
    EXPECT_FALSE(inTarget);
    // A contact made by hand puts the stuck arrow against the live target. Its targetHit flag is
    // already set, so health stays at 10 - 4 = 6.
    Collision later;
    later.collider = dummy.GetComponent<Collider>();
    stuck.OnCollision(later);
    EXPECT_EQ(target.health, 6);
}

TEST_F(FlowTest, ThePickupGivesTheSabreForGoodAndSavesThePosition) {
    Load("Island");
    Frame();
    SceneObject& player = Obj("Player");
    const glm::vec3 at = player.GetTransform().Position() + glm::vec3(0, 0, 6);
    // The quaternion lists w first, so this one means no rotation.
    SceneObject& pickup =
        *Clone(TemplateRef{&Assets::Load<Template>("SablePickup")}, at, glm::quat(1, 0, 0, 0));
    Ref<SceneObject> alive = &pickup;
    Run(0.2);
    EXPECT_TRUE(alive);
    // Six units away the pickup is out of reach, and nothing may be written before it is taken.
    EXPECT_FALSE(store->HasKey("Sable"));
    player.GetTransform().SetPosition(at);
    Run(0.2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(store->GetString("Sable"), "true");
    // Taking the sabre also saves where the player stands; the margin allows for movement during
    // the run.
    EXPECT_NEAR(store->GetFloat("z", 0), at.z, 0.5f);
    PlayerController& pc = Get<PlayerController>("Player");
    EXPECT_TRUE(pc.sable->ActiveSelf());
    EXPECT_TRUE(pc.sableButton->ActiveSelf());

    // Owned: a pickup vanishes when the island starts.
    SceneObject& again = *Clone(TemplateRef{&Assets::Load<Template>("SablePickup")},
                                at + glm::vec3(20, 0, 0), glm::quat(1, 0, 0, 0));
    Frame();
    // With the sabre in the store, the new pickup switches itself off in its first frame although
    // nobody touched it.
    EXPECT_FALSE(again.ActiveSelf());
}
