/*
 * Checks the light that swaps between two objects, and two components that act by themselves each
 * frame, a thrower and a mover. The tests wire references on objects made in code, step frames,
 * then read active flags, counts of named clones or positions.
 */
#include "CombatFixture.h"
#include "player/LightSwitcher.h"
#include "player/MoveForward.h"
#include "player/ThrowingTutorial.h"

TEST_F(CombatTest, TheLightSwapsOnQAndOnAnyWheelTurnAndNeverWithBothOff) {
    SceneObject& lamp = Make("OilLamp");
    SceneObject& torch = Make("Flashlight");
    torch.SetActive(false);
    LightSwitcher& s = Make("Hand").AddComponent<LightSwitcher>();
    s.oilLamp = &lamp;
    s.flashlight = &torch;
    Frame();

    input.KeyDown(Key::Q);
    Frame();
    input.KeyUp(Key::Q);
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_TRUE(torch.ActiveSelf());
    Frame();  // Q held over from last frame is not a new press
    EXPECT_TRUE(torch.ActiveSelf());

    // A tiny turn one way and a large one the other: each makes a single swap, so neither size nor
    // direction matters.
    for (float wheel : {-0.01f, 3.0f}) {
        const bool lampWas = lamp.ActiveSelf();
        input.Scroll(wheel);
        Frame();
        EXPECT_NE(lamp.ActiveSelf(), lampWas) << wheel;
        EXPECT_NE(torch.ActiveSelf(), lamp.ActiveSelf());
    }

    // With both already off, a swap must not light either of them.
    lamp.SetActive(false);
    torch.SetActive(false);
    s.SwitchLight();
    EXPECT_FALSE(lamp.ActiveSelf());
    EXPECT_FALSE(torch.ActiveSelf());
}

TEST_F(CombatTest, TheThrowerThrowsByItselfAtItsPaceUntilItsThrowsRunOut) {
    Ground();
    SceneObject& wall = Make("Wall", {0, 5, 20});
    wall.AddComponent<BoxCollider>().SetSize({20, 10, 1});
    SceneObject& thrower = Make("Thrower", {0, 2, 0});
    SceneObject& point = Make("AttackPoint", {0, 0, 1}, &thrower);
    ThrowingTutorial& t = thrower.AddComponent<ThrowingTutorial>();
    t.attackPoint = &point.GetTransform();
    t.objectToThrow = T("Dynamite");  // no body on its root: nothing to throw
    t.totalThrows = 3;
    t.throwCooldown = 0.5f;
    t.throwForce = 5;
    Run(0.2);
    EXPECT_EQ(Named("Dynamite"), 1);
    EXPECT_EQ(t.totalThrows, 3);
    EXPECT_FALSE(t.readyToThrow);  // stuck after a throw without a body

    t.objectToThrow = T("Fireball");
    // Set by hand, since the throw without a body left it false and no throw would follow.
    t.readyToThrow = true;
    Run(0.05);
    EXPECT_EQ(t.totalThrows, 2);
    // Two cooldowns of 0.5 s fit into 1.2 s, which takes the count from 2 to 0.
    Run(1.2);
    EXPECT_EQ(t.totalThrows, 0);  // one every half second until none are left
    Run(1);
    EXPECT_EQ(Named("Fireball"), 3);
}

TEST_F(CombatTest, AThrowerWithNoThrowsLeftNeverThrowsAndMoversMoveAhead) {
    SceneObject& thrower = Make("Thrower");
    ThrowingTutorial& t = thrower.AddComponent<ThrowingTutorial>();
    t.attackPoint = &thrower.GetTransform();
    t.objectToThrow = T("Fireball");
    SceneObject& mover = Make("Mover", {1, 0, 0});
    // A yaw of 90 degrees turns forward from +z to +x, so one second at speed 2 moves x from 1 to
    // 3.
    mover.GetTransform().SetEulerAngles({0, 90, 0});
    mover.AddComponent<MoveForward>().speed = 2;
    Run(1);
    EXPECT_EQ(Named("Fireball"), 0);
    EXPECT_NEAR(mover.GetTransform().Position().x, 3, 0.05f);
    EXPECT_NEAR(mover.GetTransform().Position().z, 0, 1e-4f);
}
