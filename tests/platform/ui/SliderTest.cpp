/*
 * Checks the slider's value rules and the ways to change it: by code, by a change of range and by
 * dragging. A value is held within the range, and listeners hear of it only if it really changed.
 * MakeSlider records those notifications in events, so a test can check their order and number as
 * well as the final value. Its track runs from x 100 to 300.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Slider.h"

namespace {

class SliderTest : public UiFixture {
protected:
    Slider& MakeSlider() {
        SceneObject& canvas = MakeCanvas();
        Slider& s = MakeWidget<Slider>(canvas, "Slider", {100, 0}, {200, 20});
        s.onValueChanged.AddListener([this](float v) { events.push_back(v); });
        return s;
    }
    std::vector<float> events;
};

}  // namespace

TEST_F(SliderTest, ValueSetByCodeNotifiesEachRealChange) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(10);
    slider.SetValue(4);
    slider.SetValue(4);   // no change
    slider.SetValue(12);  // held at the maximum
    slider.SetValue(15);  // still the maximum: no change
    // Leaves no entry in events, yet the 2 is stored: lowering the maximum to 1 then has a value
    // to pull down, which gives the last event.
    slider.SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider.Value(), 2);
    slider.SetMaxValue(1);  // the value is held in the new range, as a change
    EXPECT_EQ(events, (std::vector<float>{4, 10, 1}));
}

TEST_F(SliderTest, ListenerWritingTheSameValueBackEndsTheChain) {
    // A settings screen stores the value and loads it back into the slider on every change.
    Slider& slider = MakeSlider();
    slider.SetMaxValue(500);
    int saves = 0;
    slider.onValueChanged.AddListener([&](float v) {
        ++saves;
        // Ends the recursion only because the new value is already stored when listeners run, so
        // this call finds no change.
        slider.SetValue(v);
    });
    slider.SetValue(250);
    EXPECT_EQ(saves, 1);
}

TEST_F(SliderTest, WholeNumbersRoundHalvesToEven) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // The last pair is about the range, not rounding: -3 is held at the minimum, 0.
    for (auto [set, shown] : {std::pair{2.5f, 2.0f}, {3.5f, 4.0f}, {7.2f, 7.0f}, {-3.0f, 0.0f}}) {
        slider.SetValue(set);
        EXPECT_FLOAT_EQ(slider.Value(), shown) << set;
    }
}

TEST_F(SliderTest, DraggingAlongTheTrackSetsTheValue) {
    Slider& slider = MakeSlider();
    slider.SetMaxValue(50);
    // Raising the minimum to 10 lifts the value from 0, which is the first entry in events. From
    // here a quarter of the track means 10 + 0.25 * 40 = 20.
    slider.SetMinValue(10);
    ui->PointerDown(0, {150, 10});  // a quarter along
    EXPECT_FLOAT_EQ(slider.Value(), 20);
    ui->PointerMove(0, {500, 300});  // past the end, off the slider
    EXPECT_FLOAT_EQ(slider.Value(), 50);
    ui->PointerUp(0, {500, 300});

    slider.direction = SliderDirection::RightToLeft;
    // The same point now counts from the right end, three quarters along: 10 + 0.75 * 40 = 40.
    ui->PointerDown(0, {150, 10});
    ui->PointerUp(0, {150, 10});
    EXPECT_FLOAT_EQ(slider.Value(), 40);

    slider.interactable = false;
    ui->PointerDown(0, {300, 10});
    ui->PointerUp(0, {300, 10});
    EXPECT_FLOAT_EQ(slider.Value(), 40);
    EXPECT_EQ(events, (std::vector<float>{10, 20, 50, 40}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    Slider& slider = MakeSlider();
    SceneObject& fill = MakeRect(slider.GetObject(), "Fill", {0, 0}, {0, 0});
    SceneObject& area = MakeRect(slider.GetObject(), "Area", {0, 0}, {200, 20});
    SceneObject& handle = MakeRect(area, "Handle", {0, 0}, {10, 10});
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetValue(0.75f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->anchorMin.x, 0.75f);
    // The handle's area is the track.
    area.GetComponent<RectTransform>()->sizeDelta.x = 100;
    // With the area narrowed to 100, x 125 is (125 - 100) / 100 = 0.25. Measured on the slider's
    // own 200 it would be 0.125.
    ui->PointerDown(0, {125, 10});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
}
