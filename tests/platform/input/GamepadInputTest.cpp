/*
 * Checks how gamepad events reach the game through the same queries as the keyboard. Events are
 * fed into an input state, BeginFrame publishes them, and the getters are read for that frame.
 * Buttons show up as keys, while the left stick competes with the movement keys for one move
 * vector.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/input/InputState.h"
#include "platform/input/PadButton.h"

TEST(GamepadInput, ButtonsActAsTheKeysTheGameReads) {
    InputState s;
    s.PadDown(PadButton::South);
    s.PadDown(PadButton::Start);
    s.PadDown(PadButton::DpadUp);  // bound to no key
    s.BeginFrame(1.0f / 60);
    EXPECT_TRUE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetButton("Jump"));
    EXPECT_TRUE(s.GetKeyDown(Key::Escape));
    EXPECT_TRUE(s.GetPadDown(PadButton::DpadUp));
    // With no new event the button stays held, but its down edge is gone after one frame.
    s.BeginFrame(1.0f / 60);
    EXPECT_TRUE(s.GetKey(Key::Space));
    EXPECT_FALSE(s.GetKeyDown(Key::Space));
    EXPECT_TRUE(s.GetPad(PadButton::DpadUp));
    EXPECT_FALSE(s.GetPadDown(PadButton::DpadUp));
    s.PadUp(PadButton::South);
    s.BeginFrame(1.0f / 60);
    EXPECT_TRUE(s.GetKeyUp(Key::Space));
    EXPECT_FALSE(s.GetKey(Key::Space));
}

TEST(GamepadInput, SticksLoseTheirDeadZoneAndTheFurtherPushMoves) {
    // The numbers fit a dead zone of 0.2 with the rest stretched to 0..1: (0.6 - 0.2) / 0.8 = 0.5.
    // A push of 0.3 becomes 0.125 and loses to a key's 1.
    struct Case {
        const char* what;
        glm::vec2 pad;
        bool keyW;
        glm::vec2 move;
    } cases[] = {
        {"resting pad", {0.15f, -0.1f}, false, {0, 0}},
        {"full right", {1, 0}, false, {1, 0}},
        {"stretched from the dead zone", {0.6f, 0}, false, {0.5f, 0}},
        {"a key beats a slight push", {0.3f, 0}, true, {0, 1}},
        {"a full push ties with the key; the key wins", {0, -1}, true, {0, 1}},
        {"out of range is held to the edge", {3, 0}, false, {1, 0}},
    };
    for (const Case& c : cases) {
        InputState s;
        s.PadStick(PadStickId::Left, c.pad);
        if (c.keyW) s.KeyDown(Key::W);
        s.BeginFrame(1.0f / 60);
        EXPECT_NEAR(s.MoveStick().x, c.move.x, 1e-5) << c.what;
        EXPECT_NEAR(s.MoveStick().y, c.move.y, 1e-5) << c.what;
    }
}

TEST(GamepadInput, DiagonalKeysPushNoFurtherThanOne) {
    InputState s;
    s.KeyDown(Key::D);
    s.KeyDown(Key::UpArrow);
    s.PadStick(PadStickId::Right, {0, 1});
    s.BeginFrame(1.0f / 60);
    EXPECT_NEAR(glm::length(s.MoveStick()), 1.0f, 1e-5);
    // Two keys alone would give (1, 1), of length 1.41; scaling to length 1 leaves 0.707 on each
    // axis.
    EXPECT_NEAR(s.MoveStick().x, std::sqrt(0.5f), 1e-5);
    EXPECT_EQ(s.LookStick(), glm::vec2(0, 1));
}

TEST(GamepadInput, ButtonNamesRoundTrip) {
    for (int i = 0; i < kPadButtonCount; ++i) {
        const auto b = static_cast<PadButton>(i);
        EXPECT_EQ(PadButtonFromName(PadButtonName(b)), b);
    }
    // Names are case-sensitive, and an unknown one gives no button.
    EXPECT_FALSE(PadButtonFromName("south"));
}
