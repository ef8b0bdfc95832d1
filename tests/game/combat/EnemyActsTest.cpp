#include <functional>

#include "CombatFixture.h"
#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/Shailushay.h"
#include "enemies/TrollBullet.h"
#include "enemies/TrollThrower.h"
#include "platform/animation/Animator.h"
#include "platform/graphics/FigurePose.h"

// The island's enemies act out their fights on their animators: a swing that ends on the blow,
// a flinch for every hit, a fall before they vanish.
class EnemyActs : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    void StandAt(glm::vec3 p) {
        Obj("Player").GetTransform().SetPosition(p);
        Frame();
    }
    // Plays frames until `done` holds, for at most `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    // How far through the swing the animator is, or −1 outside it.
    static float Swing(const Animator& a) {
        return a.IsInState("attack") ? a.GetCurrentNormalizedTime() : -1.0f;
    }
    // A hit shows as a flinch; a deadly one as a fall that lasts until the enemy is removed.
    void FlinchesAndFalls(const std::string& name, const std::function<void(int)>& damage) {
        SCOPED_TRACE(name);
        Animator& a = *Obj(name).GetComponent<Animator>();
        damage(1);
        EXPECT_TRUE(RunUntil([&] { return a.IsInState("hit"); }, 0.1));
        damage(10000);
        EXPECT_TRUE(RunUntil([&] { return a.IsInState("death"); }, 0.1));
        Run(0.3);
        ASSERT_TRUE(world.Find(name)) << "removed before it fell";
        EXPECT_TRUE(a.IsInState("death"));
        Run(0.4);
        EXPECT_FALSE(world.Find(name));
        EXPECT_TRUE(Logged(name + " falls"));
    }
    static constexpr float kStrike = FigurePose::kAttackStrike;
};

TEST_F(EnemyActs, AnEnemyInReachWindsUpSoEachBlowLandsOnTheStrikeOfItsSwing) {
    Enemy& enemy = Get<Enemy>("Enemy1");
    const Animator& a = *enemy.GetObject().GetComponent<Animator>();
    PlayerHealth& player = Get<PlayerHealth>("Player");
    int blows = 0;
    float last = player.currentHealth;
    for (double t = 0; t < 5 && blows < 3; t += kFrame) {
        StandAt(enemy.GetTransform().Position() + glm::vec3(1.2f, 0, 0));
        if (player.currentHealth >= last) continue;
        last = player.currentHealth;
        ++blows;
        // The first blow comes as the player steps in: it shows from the strike. Every later
        // one was seen coming, the swing started ahead of it.
        EXPECT_NEAR(Swing(a), kStrike, 0.08f) << "blow " << blows;
    }
    EXPECT_EQ(blows, 3);
    EXPECT_TRUE(Logged("Enemy1 winds up"));
    FlinchesAndFalls("Enemy1", [&](int d) { enemy.TakeDamage(d); });
}

TEST_F(EnemyActs, TheTrollWindsUpForEveryFireballItThrows) {
    TrollThrower& thrower = Get<TrollThrower>("EnemyTroll");
    const Animator& a = *thrower.GetObject().GetComponent<Animator>();
    thrower.SetEnabled(true);  // as its dialogue does
    int throws = 0;
    for (double t = 0; t < 7 && throws < 2; t += kFrame) {
        const size_t before = world.FindObjectsOfType<TrollBullet>().size();
        Frame();
        if (world.FindObjectsOfType<TrollBullet>().size() <= before) continue;
        ++throws;
        EXPECT_NEAR(Swing(a), kStrike, 0.08f) << "throw " << throws;
    }
    EXPECT_EQ(throws, 2);
    FlinchesAndFalls("EnemyTroll", [&](int d) { Get<Enemy>("EnemyTroll").TakeDamage(d); });
}

TEST_F(EnemyActs, BothBossesCastTheirMovesFlinchAndFall) {
    // Shailushay wakes and the player stands in its sight, out of its reach: its first move
    // starts at once, without a rest.
    Shailushay* sleeping = world.FindObjectOfType<Shailushay>(true);
    ASSERT_TRUE(sleeping);
    SceneObject& shai = sleeping->GetObject();
    shai.SetActive(true);
    StandAt(shai.GetTransform().Position() + glm::vec3(8, 0, 0));
    const Animator& shaiAnimator = *shai.GetComponent<Animator>();
    EXPECT_TRUE(RunUntil([&] { return Swing(shaiAnimator) >= 0; }, 0.5));
    FlinchesAndFalls("ShaiBoss", [&](int d) { Get<Shailushay>("ShaiBoss").TakeDamage(d); });

    const glm::vec3 at = Obj("Player").GetTransform().Position() + glm::vec3(0, 0, 8);
    SceneObject* boss =
        Clone(TemplateRef{&Assets::Load<Template>("Boss")}, at, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(boss);
    boss->SetName("FirstBoss");
    const Animator& bossAnimator = *boss->GetComponent<Animator>();
    EXPECT_TRUE(RunUntil([&] { return Swing(bossAnimator) >= 0; }, 0.5));
    FlinchesAndFalls("FirstBoss", [&](int d) { Get<Boss>("FirstBoss").TakeDamage(d); });
}
