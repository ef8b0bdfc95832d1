#include "WaterFixture.h"
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/string_cast.hpp>
#include "platform/ui/Joystick.h"
#include "player/PlayerController.h"
#include "player/PlayerHealth.h"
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
    Obj("PierBarrier").SetActive(false);  // as the beast's fight leaves it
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

TEST_F(WaterTest, TheIslandsSeaHurtsAPlayerWhoFallsIn) {
    store->SetFloat("x", 288);
    store->SetFloat("y", 16.5f);
    store->SetFloat("z", 20);
    Load("Island");
    Frame();
    PlayerHealth& health = Get<PlayerHealth>("Player");
    Run(0.6);
    EXPECT_LT(health.currentHealth, 100);
    EXPECT_GT(health.currentHealth, 50);
}
