#include "WaterFixture.h"
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
#include "story/BeastBehaviour.h"
#include "water/BoatController.h"
#include "water/BoatSwitch.h"
#include "water/Pier.h"
#include "water/WaterFloat.h"

// The shipped island's sea: from the east shore's grass over the beach onto the first pier,
// across by boat, and off at the far pier.
TEST_F(WaterTest, TheIslandsSeaIsReachedFromTheShoreAndCrossedByBoat) {
    store->SetFloat("x", 225);
    store->SetFloat("y", 22);
    store->SetFloat("z", 50);
    Load("Island");
    Frame();
    Transform& body = Obj("Player").GetTransform();
    Obj("Player/Orientation").GetTransform().SetEulerAngles({0, 90, 0});  // face the sea (+x)
    Get<BeastBehaviour>("Beast").CallLater("StartFight", 0);  // the chase drives us to the boat
    Joystick& stick = Get<Joystick>("Canvas/Joystick");
    BoatSwitch& boat = Get<BoatSwitch>("Boat");
    stick.SetScriptedInput({0, 1});
    for (double t = 0; t < 20 && body.Position().x < 255; t += kFrame) Frame();
    stick.SetScriptedInput({0, 0});
    Run(0.5);
    ASSERT_TRUE(boat.pierIsNear) << body.Position().x;
    ASSERT_TRUE(Obj("BoatCanvas/BoatButton").ActiveSelf());
    EXPECT_EQ(Get<Pier>("Piers/1").Key(), "Pier1");

    boat.PressButton();
    Frame();
    ASSERT_TRUE(boat.Sailing());
    SailTo(329);
    ASSERT_TRUE(boat.pierIsNear) << glm::to_string(Obj("Boat").GetTransform().Position());
    const glm::vec3 landing = Obj("Piers/2/Landing").GetTransform().Position();
    boat.PressButton();
    Frame();
    EXPECT_FALSE(boat.Sailing());
    EXPECT_NEAR(glm::distance(body.Position(), landing), 0, 0.01f);
    // Leaving the boat in the beast's episode takes the far pier away for good.
    EXPECT_EQ(store->GetString("Pier2"), "false");
    Run(1);
    EXPECT_GT(body.Position().y, 20.0f);  // standing on the far shore by the pier
    // The crates out at sea ride the waves.
    for (const char* name : {"SeaCrate1", "SeaCrate2", "SeaCrate3", "SeaCrate4"}) {
        const WaterFloat& crate = Get<WaterFloat>(name);
        EXPECT_NEAR(crate.Center().y, crate.WaterLine, 0.6f) << name;
    }
    EXPECT_EQ(store->GetString("Pier1"), "false");  // boarding took the first pier away
}

// The island's sea hurts a player who is in it, and not one on the beach's bank above it.
TEST_F(WaterTest, TheIslandsSeaHurtsInTheWaterAndNotOnTheBankAboveIt) {
    const struct {
        const char* where;
        glm::vec3 at;
        bool hurt;
    } cases[] = {{"on the bank, a step above the water's edge", {252.5f, 19.6f, 30}, false},
                 {"wading in past the edge", {254.5f, 19.2f, 30}, true},
                 {"fallen in out at sea", {288, 16.5f, 20}, true}};
    for (const auto& c : cases) {
        store->SetFloat("x", c.at.x);
        store->SetFloat("y", c.at.y);
        store->SetFloat("z", c.at.z);
        Load("Island");
        Frame();
        PlayerHealth& health = Get<PlayerHealth>("Player");
        Run(1.0);
        EXPECT_EQ(health.currentHealth < 100, c.hurt)
            << c.where << ", standing at "
            << glm::to_string(Obj("Player").GetTransform().Position());
        if (c.hurt) {
            EXPECT_GT(health.currentHealth, 40) << c.where;
        }
    }
}
