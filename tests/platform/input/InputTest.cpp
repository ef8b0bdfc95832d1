/*
 * Checks the static Input queries, which answer from whichever InputState was last given to
 * SetCurrent and fall back to neutral values when it is null. That pointer outlives a single test,
 * while the states it is aimed at here live on a test's stack, so the fixture clears it after each
 * test to keep it from dangling.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace {

// Leaves no state current for the tests that follow.
class InputFacade : public ::testing::Test {
protected:
    void TearDown() override { Input::SetCurrent(nullptr); }
};

}  // namespace

TEST_F(InputFacade, WithoutAStateEveryQueryIsNeutral) {
    Input::SetCurrent(nullptr);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    EXPECT_EQ(Input::TouchCount(), 0);
    // A finger id of 0 is a real one, so "no touch" has to be −1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0.0f));
    EXPECT_EQ(Input::ScreenWidth(), 0);
    EXPECT_EQ(Input::ScreenHeight(), 0);
}

TEST_F(InputFacade, ReadsTheCurrentSnapshot) {
    InputState a, b;
    a.KeyDown(Key::Space);
    a.KeyDown(Key::D);
    a.TouchBegin(4, {10, 20});
    a.SetScreenSize(640, 480);
    // The short step catches the smoothed axis on its way: 0.1 s brings it to 0.3, while the raw
    // axis is already at 1.
    a.BeginFrame(0.1f);
    b.KeyDown(Key::A);
    // One second is enough for the axis to reach its end, −1.
    b.BeginFrame(1.0f);

    Input::SetCurrent(&a);
    EXPECT_EQ(Input::Current(), &a);
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::D));
    EXPECT_FALSE(Input::GetKeyUp(Key::D));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-6f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    // No mouse event was sent; the position follows finger 4.
    EXPECT_EQ(Input::MousePosition(), glm::vec2(10, 20));
    EXPECT_EQ(Input::ScreenWidth(), 640);
    EXPECT_EQ(Input::ScreenHeight(), 480);

    Input::SetCurrent(&b);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(Input::TouchCount(), 0);
}
