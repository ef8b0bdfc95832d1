/*
 * Follows hunters from spawning, through walking to a tagged mushroom and picking it, to vanishing
 * at home or dying, and then times the Gribman's charges. Every test starts on baked ground, which
 * the agents need for their paths. Hunters are removed during frames, so tests hold a Ref to see
 * when one is gone and leave the plain reference alone after that.
 */
#include "CombatFixture.h"
#include "enemies/GribmanActivator.h"
#include "enemies/MushroomHunter.h"
#include "platform/navigation/NavAgent.h"

class Hunters : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Arena();
    }
    MushroomHunter& SpawnHunter(glm::vec3 at) {
        MushroomHunter* h = Spawn("MushroomHunter", at).GetComponent<MushroomHunter>();
        Frame();
        return *h;
    }
    int Mushrooms() { return static_cast<int>(world.FindAllWithTag("CentralMushroom").size()); }
};

TEST_F(Hunters, AHomeOverNoGroundIsNeverWalkedTo) {
    for (bool ground : {true, false}) {
        MushroomHunter& h = SpawnHunter({ground ? 0.0f : 20.0f, 1, 0});
        if (!ground) h.whatIsGround = LayerMask::None();
        // A destination the hunter would not choose itself: if it heads home this is overwritten
        // by walkPoint, otherwise it stays.
        const glm::vec3 away = h.walkPoint + glm::vec3(0, 0, 15);
        h.agent->SetDestination(away);
        Frame();
        EXPECT_EQ(h.agent->Destination(), ground ? h.walkPoint : away) << ground;
    }
}

TEST_F(Hunters, AMushroomPickedNearHomeVanishesWithTheHunterNextFrame) {
    MushroomHunter& h = SpawnHunter({0, 1, 0});
    Ref<MushroomHunter> alive = &h;
    const glm::vec3 at = h.GetTransform().Position();
    // Both lie 0.6 m lower, so the sideways offset decides: about 1.17 m to this one against 1.43
    // m to the other.
    SceneObject& near = Spawn("CentralMushroom", at + glm::vec3(1, -0.6f, 0));
    Spawn("CentralMushroom", at + glm::vec3(-1.3f, -0.6f, 0));
    Frame();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(h.hasPicked);
    EXPECT_EQ(h.closestMushroom.Get(), &near.GetTransform());  // the nearest tagged one
    EXPECT_EQ(near.GetTransform().Parent(), h.mushroomPos.Get());
    Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Mushrooms(), 1);  // the far one; the carried one went, and none was left
    EXPECT_EQ(Named("HunterDeath"), 1);
}

TEST_F(Hunters, AHunterWalksToTheMushroomAndCarriesItHome) {
    MushroomHunter& h = SpawnHunter({0, 1, 0});
    Ref<MushroomHunter> alive = &h;
    Spawn("CentralMushroom", {12, 0.4f, 0});
    Run(0.5);
    EXPECT_FALSE(h.hasPicked);
    EXPECT_NEAR(h.agent->Destination().x, 12, 0.01f);  // chasing it
    for (int i = 0; i < 600 && !h.hasPicked; ++i) Frame();
    ASSERT_TRUE(h.hasPicked);
    for (int i = 0; i < 600 && alive; ++i) Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Mushrooms(), 0);
}

TEST_F(Hunters, ThousandDamageRemovesEveryHunterAndCarriersLeaveNewMushrooms) {
    MushroomHunter& carrier = SpawnHunter({0, 1, 0});
    SpawnHunter({15, 1, 15});
    SpawnHunter({-15, 1, 15});
    Spawn("CentralMushroom", carrier.GetTransform().Position() + glm::vec3(1, -0.6f, 0));
    Frame();
    ASSERT_TRUE(carrier.hasPicked);
    // The damage must come before another frame runs: a carrier this close to home would vanish
    // with its mushroom and leave none.
    for (MushroomHunter* h : world.FindObjectsOfType<MushroomHunter>()) h->TakeDamage(1000);
    Frame();
    EXPECT_EQ(Count<MushroomHunter>(), 0);
    EXPECT_EQ(Mushrooms(), 1);  // a new one where the carrier fell
    EXPECT_EQ(Named("HunterDeath"), 3);
}

TEST_F(Hunters, TheGribmanChargesFirstAtEightAndAHalfSecondsThenOnEachPeriod) {
    SceneObject& g = Spawn("Gribman", {0, 1, 0});
    NavAgent& agent = *g.GetComponent<NavAgent>();
    Frame();
    EXPECT_EQ(Named("GribmanSound"), 1);
    Run(8.4);
    EXPECT_EQ(agent.Speed(), 3);
    EXPECT_EQ(Named("GribmanAttackSound"), 0);
    // The run now passes from about 8.4 s to 8.6 s, so the first charge falls between the two
    // checks.
    Run(0.2);
    EXPECT_EQ(agent.Speed(), GribmanActivator::kChargeSpeed);
    EXPECT_EQ(Named("GribmanAttackSound"), 1);
    // Back to walking speed, or the last check would pass on what the first charge left behind.
    agent.SetSpeed(3);
    Run(8.5);
    EXPECT_EQ(agent.Speed(), GribmanActivator::kChargeSpeed);
}
