/*
 * Covers the player's movement in two layers: the pure force and speed functions on bare numbers,
 * then the player and its camera in the loaded island, driven by keys, stick, touches, mouse and
 * gamepad. Input set by a test takes effect in the frames that follow, so each test sets it, runs
 * frames and then reads velocity, rotation or flags. Many tests first run half a second so that
 * the player stands on the ground before anything is measured.
 */
#include <cmath>

#include "FlowFixture.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Joystick.h"
#include "player/MoveCamera.h"
#include "player/PlayerCamera.h"
#include "player/PlayerController.h"
#include "player/PlayerMotion.h"

TEST(PlayerMotion, AnyStickDeflectionDrivesAtFullStrength) {
    const glm::vec3 fwd(0, 0, 1), right(1, 0, 0);
    struct Case {
        float v, h;
        bool grounded;
        glm::vec3 force;
    } cases[] = {
        {1, 0, true, {0, 0, 50}},
        {0.05f, 0, true, {0, 0, 50}},
        {0, -0.01f, true, {-50, 0, 0}},
        {0.3f, 0.3f, true, {50 / std::sqrt(2.0f), 0, 50 / std::sqrt(2.0f)}},
        {1, 0, false, {0, 0, 20}},
        {0, 0, true, {0, 0, 0}},
    };
    // Only the direction of the stick counts, not how far it is pushed: 0.05 forward gives the
    // same 50 as 1. A diagonal splits that force, 50 / sqrt(2) or about 35.4 on each axis. In the
    // air the factor 0.4 leaves 20, and a centred stick must give zero even though it has no
    // direction to scale.
    for (const Case& c : cases) {
        const glm::vec3 f = DriveForce(fwd, right, c.v, c.h, 5, c.grounded, 0.4f);
        EXPECT_NEAR(f.x, c.force.x, 1e-4) << c.v << " " << c.h;
        EXPECT_NEAR(f.y, c.force.y, 1e-4);
        EXPECT_NEAR(f.z, c.force.z, 1e-4) << c.v << " " << c.h;
    }
}

TEST(PlayerMotion, TheSpeedCapLeavesFallingSpeedAlone) {
    // The flat speed of (3, 4) is 5, under the cap of 10, so the vector comes back unchanged. In
    // the next call (30, 40) is 50 against a cap of 5 and shrinks to a tenth, (3, 4); the fall of
    // -40 takes no part in the length and is not scaled.
    EXPECT_EQ(CapFlatSpeed({3, -40, 4}, 10), glm::vec3(3, -40, 4));
    const glm::vec3 capped = CapFlatSpeed({30, -40, 40}, 5);
    EXPECT_NEAR(capped.x, 3, 1e-5);
    EXPECT_EQ(capped.y, -40);
    EXPECT_NEAR(capped.z, 4, 1e-5);
}

class Player : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Island");
        Frame();
    }
    // Looked up on each call, so it also finds the player of a scene loaded later in the test.
    PlayerController& P() { return Get<PlayerController>("Player"); }
    // Jumps seen during `seconds`: steps on which the body starts rising fast.
    int Jumps(double seconds) {
        // Counts the moments the upward speed passes 3, not the frames spent above it, so a rise
        // lasting many frames is one jump. A body already rising that fast at the call is not
        // counted until it has slowed and risen again.
        int jumps = 0;
        bool rising = P().rb->Velocity().y > 3;
        // The small margin keeps the rounding error of the summed frame times from adding one
        // frame too many.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            Frame();
            const bool now = P().rb->Velocity().y > 3;
            jumps += now && !rising;
            rising = now;
        }
        return jumps;
    }
};

TEST_F(Player, StartsFromTheStoreAndShowsItsButtons) {
    EXPECT_TRUE(Obj("Canvas/JumpButton").ActiveSelf());
    EXPECT_TRUE(Obj("Canvas/PauseButton").ActiveSelf());
    EXPECT_TRUE(Obj("Canvas/Joystick").ActiveSelf());
    store->SetFloat("x", 10);
    store->SetString("Sable", "True");  // only exactly "true" counts
    // The start of the island has already read the store, so the position is loaded again by hand.
    // Only x was stored; 22 and 47 are the defaults for the other two axes.
    P().LoadPosition();
    EXPECT_EQ(Obj("Player").GetTransform().Position(), glm::vec3(10, 22, 47));
    EXPECT_FALSE(P().sable->ActiveSelf());
    store->SetString("Sable", "true");
    P().LoadPosition();
    EXPECT_TRUE(P().sable->ActiveSelf());
    EXPECT_TRUE(P().sableButton->ActiveSelf());
}

TEST_F(Player, AHeldJumpKeyJumpsAgainAfterTheCooldown) {
    Run(0.5);  // settle on the ground
    ASSERT_TRUE(P().grounded);
    input.KeyDown(Key::Space);
    const int jumps = Jumps(3);
    EXPECT_GE(jumps, 2);
    input.KeyUp(Key::Space);
    // Lets the last jump come down, so that the count after it starts from rest and any jump in it
    // would be one made without the key.
    Run(1.5);
    EXPECT_EQ(Jumps(2), 0);
}

TEST_F(Player, AnAirborneTapIsConsumed) {
    // Four units above the starting height, so the player is falling when the button is pressed.
    Obj("Player").GetTransform().SetPosition({94, 26, 47});
    Frame();
    ASSERT_FALSE(P().grounded);
    P().PressJumpButton();
    Frame();
    EXPECT_FALSE(P().jumpButtonDown);
    // Two seconds are enough to land, as the last check confirms, so a tap kept for later would
    // have turned into a jump here.
    EXPECT_EQ(Jumps(2), 0);
    EXPECT_TRUE(P().grounded);
}

TEST_F(Player, ATapDuringADialogueWaitsForItsEnd) {
    Run(0.5);
    P().SetupDialogue(true);
    EXPECT_TRUE(Cursor::Visible());
    P().PressJumpButton();
    // Unlike a tap in the air, this one is kept: the player stands on the ground, but the flag
    // stays up until the dialogue ends, and the jump then follows within 0.1 s.
    EXPECT_EQ(Jumps(0.5), 0);
    EXPECT_TRUE(P().jumpButtonDown);
    P().SetupDialogue(false);
    EXPECT_FALSE(Cursor::Visible());
    EXPECT_EQ(Jumps(0.1), 1);
    EXPECT_FALSE(P().jumpButtonDown);
}

TEST_F(Player, TheStickDrivesAlongTheOrientationAndTheCapHolds) {
    Run(0.5);
    // A yaw of 90 degrees turns forward from +z to +x, so movement along x proves that the
    // orientation is used and not the world's axes.
    Obj("Player/Orientation").GetTransform().SetEulerAngles({0, 90, 0});
    P().joystick->GetObject().SetActive(true);
    P().joystick->SetScriptedInput({0, 0.2f});
    Run(1);
    glm::vec3 v = P().rb->Velocity();
    EXPECT_NEAR(v.x, 5, 0.05);  // a slight push drives at full speed, along the orientation
    EXPECT_NEAR(v.z, 0, 0.05);

    // Full forward drives along the orientation turned a quarter right (+x), and the flat speed
    // never passes the cap however long the push lasts.
    P().joystick->SetScriptedInput({0, 1});
    float fastest = 0;
    for (int i = 0; i < 60; ++i) {
        Frame();
        v = P().rb->Velocity();
        // The highest flat speed over all the frames is kept, because a short overshoot would be
        // gone from the final reading. Vertical speed is left out, as the cap does not apply to
        // it.
        fastest = std::max(fastest, std::hypot(v.x, v.z));
    }
    EXPECT_GT(v.x, 0.9f * P().moveSpeed);
    EXPECT_NEAR(v.z, 0, 0.05f * P().moveSpeed);
    EXPECT_LE(fastest, P().moveSpeed + 1e-3f);
    P().joystick->SetScriptedInput({0, 0});
}

TEST_F(Player, KeysAndArrowsDriveThroughTheStick) {
    // Back from the mushrooms that stand a few steps ahead of the start.
    Obj("Player").GetTransform().SetPosition({94, 22, 41});
    Run(0.5);
    struct Case {
        Key key;
        glm::vec3 direction;
    } cases[] = {{Key::W, {0, 0, 1}},
                 {Key::DownArrow, {0, 0, -1}},
                 {Key::A, {-1, 0, 0}},
                 {Key::RightArrow, {1, 0, 0}}};
    for (const Case& c : cases) {
        input.KeyDown(c.key);
        Run(0.6);
        const glm::vec3 v = P().rb->Velocity();
        // The dot product gives the speed in the expected direction alone: going the wrong way
        // would make it negative, going sideways about 0. The threshold is 4.5 because the cap is
        // near 5.
        EXPECT_GT(glm::dot(glm::vec3(v.x, 0, v.z), c.direction), 4.5f) << KeyName(c.key);
        input.KeyUp(c.key);
        Run(1);  // the stick lets go and ground drag stops the player
        EXPECT_LT(glm::length(P().rb->Velocity()), 0.2f) << KeyName(c.key);
    }
}

TEST_F(Player, JumpsAndHardLandingsAreHeard) {
    Run(0.5);
    AudioSystem& audio = *world.GetSubsystem<AudioSystem>();
    // Cleared after settling, so that whatever sounded while the scene started is not taken for a
    // sound of this test.
    audio.ClearLog();
    auto heard = [&] {
        std::vector<std::string> clips;
        for (const auto& s : audio.StartedSounds()) clips.push_back(s.clip);
        return clips;
    };
    Run(0.5);  // standing still is silent
    EXPECT_TRUE(heard().empty());
    P().PressJumpButton();
    Run(2);
    // The whole list is compared, so a clip played twice, or the landing heard before the jump,
    // fails as well.
    EXPECT_EQ(heard(), (std::vector<std::string>{"audio/jump.wav", "audio/land.wav"}));
}

TEST_F(Player, AGamepadWalksAndJumps) {
    Run(0.5);
    input.PadStick(PadStickId::Left, {-0.7f, 0});
    Run(0.6);
    EXPECT_LT(P().rb->Velocity().x, -4.5f);
    // The stick is centred before the button goes down, so the jump is made by the button alone.
    input.PadStick(PadStickId::Left, {0, 0});
    input.PadDown(PadButton::South);
    EXPECT_EQ(Jumps(0.3), 1);
    input.PadUp(PadButton::South);
}

class Look : public Player {
protected:
    PlayerCamera& Cam() { return Get<PlayerCamera>("CameraHolder/Camera"); }
};

TEST_F(Look, TouchesTakeTheSlotsOfTheirSides) {
    // The touches below are placed against this line: smaller x values belong to the movement
    // side, larger ones to the look side, and x = 640 itself to neither.
    ASSERT_EQ(Cam().thirdScreenWidth, 640);
    input.TouchBegin(1, {640, 300});  // on the line: neither side
    Frame();
    EXPECT_EQ(Cam().leftFingerId, -1);
    EXPECT_EQ(Cam().rightFingerId, -1);
    input.TouchBegin(2, {100, 300});
    input.TouchBegin(3, {1000, 300});
    Frame();
    input.TouchBegin(4, {200, 300});   // left held: ignored, though the look slot is taken too
    input.TouchBegin(5, {1200, 300});  // right held: ignored
    Frame();
    EXPECT_EQ(Cam().leftFingerId, 2);
    EXPECT_EQ(Cam().rightFingerId, 3);
    input.TouchCancel(3);
    Frame();
    EXPECT_EQ(Cam().rightFingerId, 3);  // a cancelled finger keeps its slot
    input.TouchEnd(2);
    Frame();
    // Lifting a finger frees its slot, and -1 marks a free one; the cancelled finger above did not
    // do so.
    EXPECT_EQ(Cam().leftFingerId, -1);
}

TEST_F(Look, EachMovementIsAppliedTwiceAndPitchStopsAtNinety) {
    input.TouchBegin(7, {1000, 500});
    Frame();
    input.TouchMove(7, {1010, 500});
    Frame();
    const float dt = static_cast<float>(kFrame);
    // Ten pixels at the sensitivity of 250, scaled by the frame time. The turn is scaled by the
    // frame time a second time and by 250 / 450, so both factors must be kept when working out the
    // expected angle.
    const float look = 10 * 250 * dt;
    const float turn = look * dt * 250 / 450;
    EXPECT_NEAR(Cam().lookInput.x, look, 1e-4);
    EXPECT_NEAR(Cam().yRotation, turn, 1e-4);
    Frame();  // stationary: applied once more at the start, then zeroed
    EXPECT_NEAR(Cam().yRotation, 2 * turn, 1e-4);
    EXPECT_EQ(Cam().lookInput, glm::vec2(0));
    EXPECT_NEAR(Obj("Player/Orientation").GetTransform().EulerAngles().y, 2 * turn, 1e-3);
    // The orientation takes the yaw but not the pitch, so looking up or down does not tilt the
    // direction the player walks in.
    EXPECT_NEAR(Obj("Player/Orientation").GetTransform().EulerAngles().x, 0, 1e-4);

    for (int i = 0; i < 20; ++i) {
        // Each step drags the finger 400 pixels further down, far more in total than the pitch
        // range allows, so the angle has to stop at exactly 90.
        input.TouchMove(7, {1010, 500.0f - 400.0f * static_cast<float>(i + 1)});
        Frame();
    }
    EXPECT_EQ(Cam().xRotation, 90);
}

TEST_F(Look, TheMouseTurnsTheViewWhileThePointerIsHeldAndTheGameRuns) {
    ASSERT_TRUE(Cursor::WantsCapture());  // playing hides the pointer
    input.PointerDelta(100, -40);
    Frame();
    // Degrees per pixel at the sensitivity of 250. Unlike a touch, the mouse is not scaled by
    // frame time. The vertical sign is turned round: a delta of -40 raises the pitch by 40 steps.
    const float perPixel = PlayerCamera::kMouseDegrees * 250;
    EXPECT_NEAR(Cam().yRotation, 100 * perPixel, 1e-4);
    EXPECT_NEAR(Cam().xRotation, 40 * perPixel, 1e-4);
    EXPECT_NEAR(Obj("Player/Orientation").GetTransform().EulerAngles().y, 100 * perPixel, 1e-3);

    Time::SetTimeScale(0);  // paused: the mouse works the pause panel
    input.PointerDelta(100, 0);
    Frame();
    Time::SetTimeScale(1);
    Cursor::SetVisible(true);  // a dialogue shows the pointer
    input.PointerDelta(100, 0);
    Frame();
    // Two movements of 100 pixels were made, one while paused and one with the pointer shown. The
    // yaw is still that of the first movement, so neither was applied, nor saved up for later.
    EXPECT_NEAR(Cam().yRotation, 100 * perPixel, 1e-4);
    Cursor::SetVisible(false);
    input.PointerDelta(0, 100000);
    Frame();
    EXPECT_EQ(Cam().xRotation, -90);
}

TEST_F(Look, TheRightStickTurnsAtASteadyRate) {
    input.PadStick(PadStickId::Right, {1, 0});
    Run(1);
    EXPECT_NEAR(Cam().yRotation, PlayerCamera::kStickDegrees * 250, 0.5);
    Get<PlayerCamera>("CameraHolder/Camera").sensitivity = 500;  // the setting scales the stick
    Run(1);
    // The second second adds 500 steps to the 250 of the first, which makes 750. The tolerance
    // grows with the angle because the turn is added up frame by frame.
    EXPECT_NEAR(Cam().yRotation, PlayerCamera::kStickDegrees * 750, 1.5);
}

TEST_F(Look, LeavingTheIslandGivesThePointerBack) {
    ASSERT_FALSE(Cursor::Visible());
    // The test does not touch the cursor itself, so the visible pointer has to come from leaving
    // the island.
    Load("Menu");
    Frame();
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_FALSE(Cursor::WantsCapture());
}

TEST_F(Look, TheCameraHolderFollowsAtTheChosenMoment) {
    MoveCamera& follow = Get<MoveCamera>("CameraHolder");
    Transform& holder = Obj("CameraHolder").GetTransform();
    Transform& point = Obj("Player/CameraPos").GetTransform();
    Frame();
    EXPECT_EQ(holder.Position(), point.Position());

    follow.currentMode = MoveCamera::UpdateMode::PhysicsStep;
    // The camera point hangs under the player and moves with it at once; the holder stays behind
    // until its own update runs, and that gap is what the next checks measure.
    Obj("Player").GetTransform().SetPosition({50, 22, 47});
    Frame(0.001);  // no physics step in so short a frame
    EXPECT_NE(holder.Position(), point.Position());
    // This frame is long enough for a physics step, so the holder catches up.
    Frame(0.02);
    EXPECT_EQ(holder.Position(), point.Position());

    follow.currentMode = MoveCamera::UpdateMode::EveryFrame;
    Obj("Player").GetTransform().SetPosition({60, 22, 47});
    // The same short frame that left the holder behind in the physics mode is enough here, since
    // no step is needed.
    Frame(0.001);
    EXPECT_EQ(holder.Position(), point.Position());
}
