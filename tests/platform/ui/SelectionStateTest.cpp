/*
 * Checks which state the UI reports for a button as the pointer, the cursor's visibility, the
 * gamepad and the interactable flag change. Two buttons stand side by side, x 0 to 100 and x 200
 * to 300, so a test can move from one to the other. Input is fed in first and takes effect through
 * InputFrame, after which the state is read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Selectable.h"

namespace {

class SelectionStateTest : public UiFixture {
protected:
    SelectionStateTest() {
        UseInput();
        SceneObject& canvas = MakeCanvas();
        button = &MakeWidget<Button>(canvas, "Go", {0, 0}, {100, 100});
        other = &MakeWidget<Button>(canvas, "Other", {200, 0}, {100, 100});
    }
    // Cursor visibility is static and outlives the fixture, so a test that hides the pointer would
    // otherwise affect the next one.
    ~SelectionStateTest() override { Cursor::Reset(); }
    SelectionState State() const { return ui->StateOf(*button); }
    void PointerAt(Vector2 p) {
        input.PointerMove(p);
        InputFrame();
    }

    Button* button;
    Button* other;
};

}  // namespace

TEST_F(SelectionStateTest, HoverPressAndSlidingOff) {
    EXPECT_EQ(State(), SelectionState::Normal);
    PointerAt({50, 50});
    EXPECT_EQ(State(), SelectionState::Highlighted);
    EXPECT_EQ(ui->StateOf(*other), SelectionState::Normal);
    input.KeyDown(Key::Mouse0);
    InputFrame();
    EXPECT_EQ(State(), SelectionState::Pressed);
    // At x 250 the pointer is over the other button. The held button drops from Pressed to
    // Highlighted, and turns Normal only on release.
    PointerAt({250, 50});  // slid off while held: released here, it would not click
    EXPECT_EQ(State(), SelectionState::Highlighted);
    EXPECT_EQ(ui->StateOf(*other), SelectionState::Highlighted);  // the pointer is over it
    input.KeyUp(Key::Mouse0);
    InputFrame();
    EXPECT_EQ(State(), SelectionState::Normal);
}

TEST_F(SelectionStateTest, AHiddenPointerHoversNothingAndDisabledWins) {
    PointerAt({50, 50});
    Cursor::SetVisible(false);
    PointerAt({50, 50});
    EXPECT_EQ(State(), SelectionState::Normal);
    // Selection highlights without any hover, so the hidden pointer makes no difference here.
    // Disabled then overrides it, although the button is still the one selected.
    ui->Select(button);  // chosen by the gamepad
    EXPECT_EQ(State(), SelectionState::Highlighted);
    button->interactable = false;
    EXPECT_EQ(State(), SelectionState::Disabled);
    EXPECT_EQ(button->Tint(State()), button->disabledColor);
}

TEST_F(SelectionStateTest, TheDpadChoosesWidgetsAndSouthPressesThem) {
    int goClicks = 0, otherClicks = 0;
    button->onClick.AddListener([&] { ++goClicks; });
    other->onClick.AddListener([&] { ++otherClicks; });
    // Press and release get a frame each, so the UI sees them as two separate steps.
    auto tap = [&](PadButton b) {
        input.PadDown(b);
        InputFrame();
        input.PadUp(b);
        InputFrame();
    };
    tap(PadButton::DpadDown);  // the first press chooses the top-left widget
    EXPECT_EQ(ui->Selected(), button);
    tap(PadButton::DpadLeft);  // nothing further left
    EXPECT_EQ(ui->Selected(), button);
    tap(PadButton::DpadRight);
    EXPECT_EQ(ui->Selected(), other);
    tap(PadButton::South);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(goClicks, 0);
    other->interactable = false;  // what cannot be used is not chosen
    tap(PadButton::DpadLeft);
    EXPECT_EQ(ui->Selected(), button);
    tap(PadButton::DpadRight);
    EXPECT_EQ(ui->Selected(), button);
}
