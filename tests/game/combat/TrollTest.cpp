/*
 * Plays out fights against the troll, its fireballs, dynamite sticks and the spawner that drops
 * them, on flat ground laid by the fixture. Some tests run physics from the throw to the hit,
 * while others hand colliders to the bullet directly to fix the order of contacts. Objects are
 * counted by name, so a test that wants a single fireball first pushes the troll's own timer far
 * away. The spawner tests read the drop count against a curve that gives the interval over time.
 */
#include "CombatFixture.h"
#include "enemies/Enemy.h"
#include "enemies/TrollBullet.h"
#include "enemies/TrollThrower.h"
#include "enemies/Trotil.h"
#include "enemies/TrotilSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

class Trolls : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Ground();
        Frame();
    }
    // A sabre held by a root of its own: a holder with the swing animator, the tagged blade below.
    Animator& Sabre(glm::vec3 at) {
        SceneObject& holder = Make("SabreHolder", at);
        Animator& a = holder.AddComponent<Animator>();
        a.SetController(&Assets::Load<AnimatorController>("animators/Sabre.json"));
        SceneObject& blade = Make("Sable", {0, 0, 0}, &holder);
        blade.SetTag("Sable");
        // The blade is moved by its holder and not by forces, so its body is kinematic.
        blade.AddComponent<RigidBody>().SetKinematic(true);
        Trigger<BoxCollider>(blade).SetSize({0.2f, 0.2f, 1.2f});
        return a;
    }
};

TEST_F(Trolls, TheTrollThrowsOnItsTimerAndTheFireballHurtsThePlayerOnce) {
    SceneObject& p = Player({0, 1, -12});
    SceneObject& troll = Spawn("Troll", {0, 0, 0});
    Frame();
    EXPECT_EQ(Named("Fireball"), 0);
    Run(3);
    ASSERT_EQ(Named("Fireball"), 1);  // every three seconds, the first after three
    EXPECT_EQ(Named("TrollThrowSound"), 1);
    // Waits at most 180 frames, 3 s at 60 frames a second, and leaves as soon as the fireball is
    // gone.
    for (int i = 0; i < 180 && Named("Fireball") == 1; ++i) Frame();
    EXPECT_EQ(p.GetComponent<PlayerHealth>()->currentHealth, 90);
    EXPECT_EQ(Named("FireballBurst"), 1);
    EXPECT_EQ(troll.GetComponent<Enemy>()->health, 100);
}

TEST_F(Trolls, TheSabreKnocksFireballsBackOnlyWhileSwinging) {
    Animator& sabre = Sabre({0, 1, 5});
    SceneObject& troll = Spawn("Troll", {0, 0, 0});
    // With a first throw 1000 s away, the fireball made below is the one in the scene.
    troll.GetComponent<TrollThrower>()->startBulletTime = 1000;
    Frame();
    SceneObject& ball = Spawn("Fireball", {0, 1, 10});
    TrollBullet& b = *ball.GetComponent<TrollBullet>();
    Frame();
    Collider& blade = *world.FindWithTag("Sable")->GetComponent<Collider>();
    Collider& trollBox = *troll.GetComponent<Collider>();

    b.OnVolumeEnter(blade);  // resting in "idle": flies on
    EXPECT_EQ(b.direction, glm::vec3(0, 0, 1));
    sabre.Play("3");
    b.OnVolumeEnter(blade);
    EXPECT_EQ(b.direction, glm::vec3(0, 0, -1));
    b.OnVolumeEnter(blade);  // a later swing reverses it again
    EXPECT_EQ(b.direction, glm::vec3(0, 0, 1));
    // Being knocked back does not use the fireball up, which is why it can be reversed repeatedly.
    EXPECT_FALSE(world.IsDestroyPending(ball));

    b.OnVolumeEnter(trollBox);  // reaching the troll hurts it, reversed or not
    // A fireball takes 25 from the troll: 100 - 25 = 75.
    EXPECT_EQ(troll.GetComponent<Enemy>()->health, 75);
    EXPECT_TRUE(world.IsDestroyPending(ball));
}

TEST_F(Trolls, AKnockedBackFireballFliesIntoTheTroll) {
    Animator& sabre = Sabre({0, 1.95f, -6});
    SceneObject& troll = Spawn("Troll", {0, 0, 0});
    troll.GetComponent<TrollThrower>()->startBulletTime = 1000;
    // The target stands beyond the blade on the same line: the ball leaves the troll at z 0, meets
    // the sabre at -6 and would reach -14 if it were not turned.
    SceneObject& target = Make("Target", {0, 1.5f, -14});
    TrollThrower& thrower = *troll.GetComponent<TrollThrower>();
    thrower.player = &target.GetTransform();
    Frame();
    thrower.SpawnSparks();
    SceneObject& ball = *world.Find("Fireball");
    while (ball.GetTransform().Position().z > -5) Frame();
    // The swing starts when the ball is about one unit short of the blade, so the animation is
    // still playing when they meet.
    sabre.Play("1");
    for (int i = 0; i < 240 && Named("Fireball") == 1; ++i) Frame();
    EXPECT_EQ(troll.GetComponent<Enemy>()->health, 75);
    EXPECT_EQ(target.GetTransform().Position().z, -14);
}

TEST_F(Trolls, DynamiteIsPushedOutAndItsFuseRemovesTheWholeStick) {
    SceneObject& p = Player({0, 1, 0});
    SceneObject& stick = Spawn("Dynamite", {0, 0.5f, 1});
    Ref<SceneObject> alive = &stick;
    Run(0.1);
    // The body sits on the child "Stick", while the reference above watches the root; the fuse has
    // to remove the root for it to go empty.
    RigidBody& rb = *stick.GetTransform().Find("Stick")->GetObject().GetComponent<RigidBody>();
    EXPECT_GT(rb.Velocity().z, 5);  // 8 ahead, and the push
    // This brings the total to 2.9 s, just before the fuse ends; the 0.3 s run below crosses it.
    Run(2.8);
    EXPECT_TRUE(alive);
    p.GetTransform().SetPosition(rb.Position() + glm::vec3(1.5f, 0.5f, 0));  // too close
    Run(0.3);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Named("Explosion"), 1);
    Run(0.1);
    // The blast needs a few frames to reach the player and takes 30 from 100.
    EXPECT_EQ(p.GetComponent<PlayerHealth>()->currentHealth, 70);
}

class Spawners : public Trolls {
protected:
    TrotilSpawner& MakeSpawner(std::vector<Curve::Key> keys) {
        SceneObject& o = Make("Spawner");
        point = &Make("Point", {0, 5, 0});
        TrotilSpawner& s = o.AddComponent<TrotilSpawner>();
        s.spawnPoints = {&point->GetTransform()};
        s.trotil = {T("CentralMushroom")};
        // Keys are given as time and value, the value being the seconds between drops at that
        // time.
        s.decreaseCurve = Curve(std::move(keys));
        return s;
    }
    int Sticks() { return Named("CentralMushroom"); }
    SceneObject* point = nullptr;
};

TEST_F(Spawners, ACurveAtOrBelowZeroDropsAStickEveryFrame) {
    MakeSpawner({{0, 0}, {10, -1}});
    Frame();
    EXPECT_EQ(Sticks(), 1);
    Run(0.5);
    // Half a second is 30 frames, so 30 sticks join the first one.
    EXPECT_EQ(Sticks(), 31);
}

TEST_F(Spawners, TheIntervalFollowsTheCurveAndRestartsWhenSwitchedOn) {
    // 1 s apart at first, then 0.25 s from the fourth second on.
    TrotilSpawner& s = MakeSpawner({{0, 1, 0, 0}, {3, 1, 0, 0}, {3, 0.25f, 0, 0}});
    Frame();
    Run(2.5);
    // Drops fall at 1 s and 2 s; the third is not due until 3 s.
    EXPECT_EQ(Sticks(), 2);
    Run(2);
    // At one second apart, 4.5 s would give four sticks, so seven or more shows that the short
    // interval has taken over.
    EXPECT_GE(Sticks(), 7);
    EXPECT_EQ(s.showTime, 0.25f);

    s.SetEnabled(false);
    const int before = Sticks();
    Run(2);
    EXPECT_EQ(Sticks(), before);  // off: nothing, and the clock stands
    s.SetEnabled(true);
    EXPECT_EQ(s._time, 0);
    Run(2.5);
    // At the old 0.25 s interval 2.5 s would bring about ten sticks; two show that the curve is
    // read from its beginning again.
    EXPECT_EQ(Sticks(), before + 2);  // back on the slow start of the curve
    // Switching the whole object off and on must reset the spawner just as switching the component
    // does.
    s.GetObject().SetActive(false);
    s.GetObject().SetActive(true);
    EXPECT_EQ(s._time, 0);
    EXPECT_EQ(s.spawnTime, 1);
}
