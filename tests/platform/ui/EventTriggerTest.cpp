/*
 * Checks that a held press on an EventTrigger gives one "up" for its "down", however the hold
 * ends: by release, by cancel or by hiding the object. The fixture logs both events in order, and
 * presses go straight to the UI system under a pointer id.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/EventTrigger.h"

namespace {

class EventTriggerTest : public UiFixture {
protected:
    EventTrigger& Held(SceneObject& canvas) {
        EventTrigger& t = MakeWidget<EventTrigger>(canvas, "Up", {0, 0}, {100, 100});
        t.onPointerDown.AddListener([this] { events.push_back("down"); });
        t.onPointerUp.AddListener([this] { events.push_back("up"); });
        return t;
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(EventTriggerTest, APressHoldsUntilItEndsWhereverItEnds) {
    SceneObject& canvas = MakeCanvas();
    EventTrigger& t = Held(canvas);
    ui->PointerDown(1, {50, 50});
    EXPECT_TRUE(t.IsHeld());
    ui->PointerMove(1, {500, 500});
    ui->PointerUp(1, {500, 500});  // released away from it: still the end of the hold
    EXPECT_FALSE(t.IsHeld());
    ui->PointerDown(2, {50, 50});
    ui->PointerCancel(2);
    ui->PointerDown(3, {300, 300});  // beside it: nothing
    // Releasing over the trigger is not enough: this pointer went down outside it, so it never
    // held it.
    ui->PointerUp(3, {50, 50});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "down", "up"}));
}

TEST_F(EventTriggerTest, HidingAHeldButtonReleasesIt) {
    SceneObject& canvas = MakeCanvas();
    EventTrigger& t = Held(canvas);
    ui->PointerDown(1, {50, 50});
    t.GetObject().SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    ui->PointerUp(1, {50, 50});  // the finger lifts later: nothing more
    // Nothing holds the trigger any more, so hiding it a second time must not send another "up".
    t.GetObject().SetActive(true);
    t.GetObject().SetActive(false);
    EXPECT_EQ(events.size(), 2u);
}
