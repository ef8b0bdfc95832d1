/*
 * Drives a dropdown with presses and direct calls, and checks its list, value and caption.
 * Listeners write openings and value changes into one journal, so a test can check their order and
 * also that nothing extra was sent. Positions matter: the presses are aimed at rectangles that
 * follow from the 200 × 40 box and its three options.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

namespace {

class DropdownTest : public UiFixture {
protected:
    // A dropdown 200 × 40 at (100, 500) with three options.
    Dropdown& MakeDropdown(Vector2 at = {100, 500}) {
        SceneObject& canvas = MakeCanvas();
        Dropdown& d = MakeWidget<Dropdown>(canvas, "Quality", at, {200, 40});
        d.options = {"Low", "Medium", "High"};
        d.captionText = &MakeRect(d.GetObject(), "Label", {0, 0}, {200, 40}).AddComponent<Text>();
        d.onValueChanged.AddListener(
            [this](int v) { journal.push_back("changed " + std::to_string(v)); });
        d.onOpened.AddListener([this] { journal.push_back("opened"); });
        return d;
    }
    void Click(Vector2 p) {
        ui->PointerDown(0, p);
        ui->PointerUp(0, p);
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(DropdownTest, OpeningThenPickingAnOption) {
    Dropdown& d = MakeDropdown();
    Click({150, 520});
    EXPECT_TRUE(d.IsOpen());
    // Options go below: Low 460-500, Medium 420-460, High 380-420.
    EXPECT_EQ(d.ItemRect(2), (Rect{{100, 380}, {200, 40}}));
    Click({150, 400});
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(d.Value(), 2);
    EXPECT_EQ(d.captionText->GetText(), "High");
    Click({150, 520});
    Click({150, 400});  // the option already chosen
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "changed 2", "opened"}));
}

TEST_F(DropdownTest, PressOutsideTheOpenListOnlyClosesIt) {
    Dropdown& d = MakeDropdown();
    int clicks = 0;
    MakeWidget<Button>(*d.GetObject().Parent(), "Behind", {1000, 0}, {100, 100})
        .onClick.AddListener([&] { ++clicks; });
    Click({150, 520});
    // This point lies on the button, yet the press is used up by closing the list and the button
    // gets no click.
    Click({1050, 50});
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(d.Value(), 0);
}

TEST_F(DropdownTest, ListOpensUpwardsWithoutRoomBelow) {
    Dropdown& d = MakeDropdown({100, 60});
    // The box spans 60 to 100, and three options need 120 while only 60 is free below. The list
    // therefore starts at 100 and goes up, with Low topmost at 180-220 and High next to the box at
    // 100-140.
    d.Show();
    EXPECT_EQ(d.ItemRect(0), (Rect{{100, 180}, {200, 40}}));
    EXPECT_EQ(d.ItemAt({150, 110}), 2);
    EXPECT_EQ(d.ItemAt({150, 80}), -1);  // on the dropdown itself
}

TEST_F(DropdownTest, ValueSetByCodeNotifiesUnlessToldNot) {
    Dropdown& d = MakeDropdown();
    d.SetValue(1);
    d.SetValue(1);
    d.SetValue(7);  // held at the last option
    // The caption still follows to Low, although the journal gets no entry.
    d.SetValueWithoutNotify(0);
    EXPECT_EQ(d.captionText->GetText(), "Low");
    d.interactable = false;
    d.Show();
    EXPECT_FALSE(d.IsOpen());
    EXPECT_EQ(journal, (std::vector<std::string>{"changed 1", "changed 2"}));
}
