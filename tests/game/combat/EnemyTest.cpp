#include "CombatFixture.h"
#include "enemies/BasicEnemy.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/SmallChanceSpawner.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"

class Enemies : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Arena();
    }
    Enemy& SpawnEnemy(glm::vec3 at) {
        Enemy* e = Spawn("Enemy", at).GetComponent<Enemy>();
        Frame();
        return *e;
    }
    // Puts the player `distance` metres beside the enemy, where the next frame's tests see it.
    void Beside(SceneObject& player, const Enemy& e, float distance) {
        player.GetTransform().SetPosition(e.GetTransform().Position() + glm::vec3(distance, 0, 0));
        Physics::SyncTransforms();
    }
};

TEST_F(Enemies, WalkPointsAreDrawnZFirstAndRejectedOverHoles) {
    Enemy& e = SpawnEnemy({0, 1, 0});
    e.walkPointRange = 5;
    const glm::vec3 at = e.GetTransform().Position();
    Random::Seed(7);
    const float dz = Random::Range(-5.0f, 5.0f);
    const float dx = Random::Range(-5.0f, 5.0f);
    Random::Seed(7);
    e.walkPointSet = false;
    e.SearchWalkPoint();
    EXPECT_TRUE(e.walkPointSet);
    EXPECT_EQ(e.walkPoint, glm::vec3(at.x + dx, at.y, at.z + dz));

    // Over no ground the candidate is kept but not taken, and the agent keeps its destination.
    e.agent->SetDestination(at + glm::vec3(3, 0, 0));
    e.whatIsGround = LayerMask::None();
    e.walkPointSet = false;
    e.Patroling();
    EXPECT_FALSE(e.walkPointSet);
    EXPECT_EQ(e.agent->Destination(), at + glm::vec3(3, 0, 0));
    EXPECT_NE(e.walkPoint, glm::vec3(at.x + dx, at.y, at.z + dz));
}

// A platform 0.8 m high, too high to step onto, fills the east side of the square the walk
// points are drawn in (and runs across the ground): its top is ground under a point, but no way
// leads there.
TEST_F(Enemies, WalkPointsOnGroundItCannotWalkToAreNotTaken) {
    SceneObject& ledge = Make("Ledge", {10, 0.4f, 0});
    ledge.SetLayer(kGround);
    auto& box = ledge.AddComponent<BoxCollider>();
    box.SetSize({20, 0.8f, 100});  // across the whole ground
    box.SetNavArea(NavMeshArea::Walkable);
    ASSERT_TRUE(Navigation::Get().Bake());
    Enemy& e = SpawnEnemy({-1, 1, 0});
    e.walkPointRange = 8;
    Random::Seed(3);
    int onLedge = 0, takenOnGround = 0;
    for (int i = 0; i < 200; ++i) {
        e.walkPointSet = false;
        e.SearchWalkPoint();
        if (e.walkPoint.x > 0.5f) {
            ++onLedge;
            EXPECT_TRUE(Physics::Raycast(e.walkPoint, {0, -1, 0}, 2, e.whatIsGround));
            EXPECT_FALSE(e.walkPointSet) << e.walkPoint.x << " " << e.walkPoint.z;
        } else if (e.walkPoint.x < -0.5f && e.walkPointSet) {
            ++takenOnGround;
        }
    }
    EXPECT_GT(onLedge, 60);
    EXPECT_GT(takenOnGround, 80);

    // Patrolling, it arrives at every point it takes and draws the next.
    int arrivals = 0;
    glm::vec3 last = e.walkPoint;
    for (int i = 0; i < 60 * 30; ++i) {
        Frame();
        if (!e.walkPointSet || e.walkPoint == last) continue;
        EXPECT_LT(e.walkPoint.x, 0.5f);
        last = e.walkPoint;
        ++arrivals;
    }
    EXPECT_GT(arrivals, 3);
    EXPECT_LT(e.GetTransform().Position().x, 0.0f);
}

TEST_F(Enemies, PatrolsThenChasesThenStandsAndHitsOnItsCooldown) {
    SceneObject& p = Player({40, 1, 40});
    PlayerHealth& health = *p.GetComponent<PlayerHealth>();
    Enemy& e = SpawnEnemy({0, 1, 0});
    const glm::vec3 start = e.GetTransform().Position();
    Run(1);
    EXPECT_TRUE(e.agent->HasPath());
    EXPECT_GT(glm::length(e.GetTransform().Position() - start), 0.5f);  // walking a patrol
    EXPECT_FALSE(e.playerInSightRange);

    Beside(p, e, 6);
    Frame();
    EXPECT_TRUE(e.playerInSightRange);
    EXPECT_FALSE(e.playerInAttackRange);
    EXPECT_EQ(e.agent->Destination(), p.GetTransform().Position());
    EXPECT_EQ(health.currentHealth, 100);

    Beside(p, e, 1.5f);
    Frame();
    EXPECT_TRUE(e.playerInAttackRange);
    EXPECT_EQ(health.currentHealth, 90);                  // at once
    EXPECT_NEAR(e.GetTransform().Forward().x, 1, 0.01f);  // facing the player, upright
    EXPECT_NEAR(e.GetTransform().Up().y, 1, 1e-4f);
    for (int i = 0; i < 60; ++i) {  // one second in reach: the cooldown of 1.2 s holds
        Beside(p, e, 1.5f);
        Frame();
    }
    EXPECT_EQ(health.currentHealth, 90);
    // Out of reach the cooldown still runs out, so the next hit comes at once on return.
    Beside(p, e, 30);
    Run(0.3);
    Beside(p, e, 1.5f);
    Frame();
    EXPECT_EQ(health.currentHealth, 80);
}

TEST_F(Enemies, AReachLongerThanTheSightIgnoresAPlayerBetweenTheSpheres) {
    SceneObject& p = Player({40, 1, 40});
    Enemy& e = SpawnEnemy({0, 1, 0});
    e.sightRange = 2;
    e.attackRange = 6;
    e.agent->SetDestination({5, 0, 5});
    Beside(p, e, 4);
    Run(0.5);
    EXPECT_FALSE(e.playerInSightRange);
    EXPECT_TRUE(e.playerInAttackRange);
    EXPECT_EQ(e.agent->Destination(), glm::vec3(5, 0, 5));
    EXPECT_EQ(p.GetComponent<PlayerHealth>()->currentHealth, 100);
}

TEST_F(Enemies, ADeadlyHitRemovesTheEnemyHalfASecondLaterWithItsEffect) {
    Enemy& e = SpawnEnemy({0, 1, 0});
    Ref<Enemy> alive = &e;
    e.TakeDamage(59);
    Run(1);
    EXPECT_TRUE(alive);
    e.TakeDamage(1);  // exactly 0
    e.TakeDamage(5);  // a second deadly hit in the same frame dies with the first
    Run(0.45);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(e.walkPointSet || e.agent->HasPath());  // still acting while dying
    Run(0.1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Named("EnemyDeath"), 1);
    int deaths = 0;
    for (const std::string& l : logLines) deaths += l == "Enemy Enemy died";
    EXPECT_EQ(deaths, 1);
}

TEST_F(Enemies, ABasicEnemyAtExactlyZeroGoesAtOnceWithoutAnEffect) {
    BasicEnemy& b = Make("Dummy").AddComponent<BasicEnemy>();
    b.health = 5;
    Ref<BasicEnemy> alive = &b;
    b.TakeDamage(4);
    Frame();
    EXPECT_TRUE(alive);
    b.TakeDamage(1);
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Named("EnemyDeath"), 0);
}

TEST_F(Enemies, ASpawnerPlacesOneEnemyOnThePlayersFirstEntryOnly) {
    SceneObject& p = Player({40, 1, 40});
    SceneObject& crate = Make("Crate", {0, 1, 0});  // a body, but not the player
    crate.AddComponent<RigidBody>().SetKinematic(true);
    crate.AddComponent<BoxCollider>();
    Spawn("EnemySpawnArea", {0, 1, 0});
    Run(0.1);
    EXPECT_EQ(Count<Enemy>(), 0);
    EXPECT_EQ(Count<EnemySpawner>(), 1);

    p.GetTransform().SetPosition({0, 1, 0});
    Run(0.1);
    EXPECT_EQ(Count<Enemy>(), 1);
    EXPECT_EQ(Count<EnemySpawner>(), 0);
    p.GetTransform().SetPosition({40, 1, 40});
    Run(0.1);
    p.GetTransform().SetPosition({0, 1, 0});
    Run(0.1);
    EXPECT_EQ(Count<Enemy>(), 1);

    // With nothing to spawn the volume stays armed.
    SceneObject& empty = Make("EmptySpawner", {20, 1, 0});
    Trigger<BoxCollider>(empty);
    empty.AddComponent<EnemySpawner>();
    p.GetTransform().SetPosition({20, 1, 0});
    Run(0.1);
    EXPECT_EQ(Count<EnemySpawner>(), 1);
}

TEST_F(CombatTest, ASmallChanceSpawnerSpawnsInAboutOneStartInFive) {
    const TemplateRef mushroom = T("CentralMushroom");
    int spawned = 0;
    constexpr int kStarts = 2000;
    for (int seed = 0; seed < kStarts; ++seed) {
        Random::Seed(static_cast<uint64_t>(seed) * 7919 + 3);
        SceneObject& point = Make("Point");
        point.AddComponent<SmallChanceSpawner>().spawnable = mushroom;
        Frame();
        spawned += Named("CentralMushroom");
        for (SceneObject* m : world.FindAllWithTag("CentralMushroom")) Destroy(*m);
        Destroy(point);
        Frame();
    }
    // One in five, within about four standard deviations (sd ≈ 18).
    EXPECT_NEAR(spawned, kStarts / 5.0, 72);
}
