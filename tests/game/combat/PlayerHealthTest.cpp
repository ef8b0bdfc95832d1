/*
 * Hurts the player by direct calls, by hazards and by walking into a trigger volume, then reads
 * back health, the blood overlay and the saved position. Health, cooldown and overlay are settled
 * as frames run, so a test steps the world after a change before it checks them. The DamageDealer
 * cases call the entry and particle handlers by hand, which leaves physics out; the last test lets
 * physics find the overlap itself.
 */
#include "CombatFixture.h"
#include "platform/ui/Image.h"
#include "weapons/DamageDealer.h"

TEST_F(CombatTest, HealingRunsOnRealTimeWhileTheCooldownRunsOnGameTime) {
    SceneObject& p = Player({0, 1, 0});
    PlayerHealth& h = *p.GetComponent<PlayerHealth>();
    Image& overlay = Make("Overlay").AddComponent<Image>();
    overlay.color = {0.5f, 0, 0, 0};
    h.bloodOverlay = &overlay;
    h.healCooldownAfterDamage = 2;
    Frame();
    EXPECT_EQ(h.currentHealth, 100);

    h.TakeDamage(30);
    Frame();
    // Alpha is the lost share of health: 1 - 70/100 = 0.3. The other channels keep what the image
    // was given.
    EXPECT_FLOAT_EQ(overlay.color.a, 0.3f);
    EXPECT_EQ(overlay.color.r, 0.5f);
    Run(1.5);
    EXPECT_EQ(h.currentHealth, 70);  // still in the quiet spell
    h.TakeDamage(0.01f);             // even a tiny hit restarts it
    // By now 3 s have passed since the first hit, longer than the 2 s cooldown, so healing would
    // show here had the 0.01 hit not restarted it.
    Run(1.5);
    EXPECT_FLOAT_EQ(h.currentHealth, 69.99f);

    // Paused: the quiet spell stands still, so no healing.
    Time::SetTimeScale(0);
    Run(3);
    EXPECT_FLOAT_EQ(h.currentHealth, 69.99f);
    EXPECT_GT(h.currectHealCooldown, 0);
    Time::SetTimeScale(1);
    Run(1);
    // Once the spell is over, ticks come each real second, paused or not.
    Time::SetTimeScale(0);
    const float before = h.currentHealth;
    Run(3.01);
    // Three ticks of 1 are expected, but the pause may begin anywhere inside a second, so one tick
    // either way is allowed; the next check rules out fewer than two.
    EXPECT_NEAR(h.currentHealth, before + 3, 1.01f);
    EXPECT_GE(h.currentHealth, before + 2);
    Time::SetTimeScale(1);
}

TEST_F(CombatTest, HealingMayEndAboveTheMaximum) {
    PlayerHealth& h = *Player({0, 1, 0}).GetComponent<PlayerHealth>();
    Image& overlay = Make("Overlay").AddComponent<Image>();
    h.bloodOverlay = &overlay;
    h.healCooldownAfterDamage = 0;
    Frame();
    h.TakeDamage(0.5f);
    Run(2.5);
    // Damage leaves 99.5, one tick of 1 gives 100.5, and healing then stops because health is no
    // longer below 100. The alpha becomes 1 - 1.005, slightly negative.
    EXPECT_FLOAT_EQ(h.currentHealth, 100.5f);
    EXPECT_LT(overlay.color.a, 0);
}

TEST_F(FlowTest, HealthOfExactlyZeroRestartsTheIslandFromTheStore) {
    store->SetFloat("x", 90);
    Load("Island");
    Frame();
    SceneObject& player = Obj("Player");
    PlayerHealth* h = player.GetComponent<PlayerHealth>();
    if (!h) h = &player.AddComponent<PlayerHealth>();
    Frame();
    Get<MusicManager>("Music").EnableMusic(3);
    player.GetTransform().SetPosition({50, 22, 50});  // not saved
    Ref<SceneObject> before = &player;
    h->TakeDamage(60);
    Frame();
    EXPECT_TRUE(before);
    // 60 + 40 brings health to exactly zero, which must already count as death.
    h->TakeDamage(40);
    EXPECT_TRUE(Logged("The player died"));
    Frame();
    EXPECT_FALSE(before);  // a new island
    EXPECT_EQ(PlayingVariant(), 0);
    Frame();
    // The stored 90 wins over the unsaved 50, so the restart reads the store and does not write
    // the current position first.
    EXPECT_EQ(Obj("Player").GetTransform().Position().x, 90);
    EXPECT_EQ(store->GetFloat("x", 0), 90);
}

// DamageDealer: what enters decides who is hurt.
TEST_F(CombatTest, HazardsHurtThePlayerAndSpareTheBoatRiderOnlyInWater) {
    SceneObject& walker = Player({0, 1, 0});
    SceneObject& boat = Make("MotorBoat2", {10, 0, 0});
    auto& hull = boat.AddComponent<BoxCollider>();
    SceneObject& seat = Make("Seat", {0, 1, 0}, &boat);
    SceneObject& rider = Make("Rider", {0, 0, 0}, &seat);
    PlayerHealth& riderHealth = rider.AddComponent<PlayerHealth>();
    SceneObject& crate = Make("Crate", {20, 0, 0});
    auto& crateBox = crate.AddComponent<BoxCollider>();
    Frame();
    PlayerHealth& walkerHealth = *walker.GetComponent<PlayerHealth>();

    struct Case {
        bool water;
        float walker, rider;
    } cases[] = {{true, 90, 100}, {false, 90, 90}};
    for (const Case& c : cases) {
        // Both start each case at 100, so the second case does not inherit damage from the first.
        walkerHealth.currentHealth = riderHealth.currentHealth = 100;
        DamageDealer& d = Make("Hazard").AddComponent<DamageDealer>();
        d.damage = 10;
        d.isWater = c.water;
        d.OnVolumeEnter(*walker.GetComponent<Collider>());
        d.OnVolumeEnter(hull);
        d.OnVolumeEnter(crateBox);
        EXPECT_EQ(walkerHealth.currentHealth, c.walker) << c.water;
        EXPECT_EQ(riderHealth.currentHealth, c.rider) << c.water;

        // Particles hurt a player they hit directly, never through the boat.
        d.OnParticleHit(walker);
        d.OnParticleHit(boat);
        // The walker has now been hit twice, once by entry and once by a particle: 100 - 10 - 10 =
        // 80.
        EXPECT_EQ(walkerHealth.currentHealth, c.walker - 10) << c.water;
        EXPECT_EQ(riderHealth.currentHealth, c.rider) << c.water;
    }
}

TEST_F(CombatTest, AHazardVolumeHurtsThePlayerWhoWalksIn) {
    SceneObject& p = Player({0, 1, 0});
    SceneObject& fire = Make("Fire", {5, 1, 0});
    Trigger<SphereCollider>(fire, 1);
    fire.AddComponent<DamageDealer>().damage = 25;
    Run(0.1);
    EXPECT_EQ(p.GetComponent<PlayerHealth>()->currentHealth, 100);
    p.GetTransform().SetPosition({5, 1, 0});
    Run(0.1);
    // The player stays inside for several frames yet loses 25 once, since damage is tied to
    // entering.
    EXPECT_EQ(p.GetComponent<PlayerHealth>()->currentHealth, 75);
}
