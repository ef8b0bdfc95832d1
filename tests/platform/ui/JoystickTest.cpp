/*
 * Checks how a joystick turns a finger's offset from its circle into a direction, and how a touch
 * field turns a drag into a distance per frame. Many tests send pointer events straight to the UI
 * system; those about keys and touches fill the input state first and then run a frame to have it
 * read. The circle has a radius of 100, so an offset of 50 pixels reads as 0.5.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/TouchField.h"

namespace {

// A stick whose circle, 200 across, is centred at (200, 200).
class JoystickTest : public UiFixture {
protected:
    JoystickTest() {
        SceneObject& canvas = MakeCanvas();
        stick = &MakeWidget<Joystick>(canvas, "Joystick", {0, 0}, {400, 400});
        SceneObject& circle = MakeRect(stick->GetObject(), "Background", {100, 100}, {200, 200});
        stick->background = circle.GetComponent<RectTransform>();
        // A child of the circle, so that its anchored position is the offset within the circle
        // that the tests compare.
        handle = &Place(world.CreateObject("Handle", &circle), {0, 0}, {50, 50});
        stick->handle = handle;
    }
    // Reads the direction between press and release, since letting go sets it back to zero.
    Vector2 Hold(Vector2 offsetFromCentre) {
        ui->PointerDown(0, Vector2(200, 200) + offsetFromCentre);
        const Vector2 v = stick->Direction();
        ui->PointerUp(0, Vector2(200, 200) + offsetFromCentre);
        return v;
    }

    Joystick* stick;
    RectTransform* handle;
};

struct StickCase {
    const char* what;
    Vector2 offset;  // from the circle's centre, in pixels
    Vector2 expected;
};

}  // namespace

TEST_F(JoystickTest, DeflectionIsTheOffsetOverTheRadiusWithinTheUnitCircle) {
    stick->deadZone = 0.2f;
    // The dead zone includes its edge and does not rescale what lies beyond: 20 of 100 pixels is
    // 0.2 and reads as zero, 21 reads as 0.21. Past the rim the length is cut to 1 and the
    // direction kept: (120, 160) is 200 long and gives (0.6, 0.8).
    const StickCase cases[] = {
        {"half right", {50, 0}, {0.5f, 0}},           {"up and left", {-30, 40}, {-0.3f, 0.4f}},
        {"past the rim", {120, 160}, {0.6f, 0.8f}},   {"inside the dead zone", {12, -16}, {0, 0}},
        {"on the dead zone's edge", {20, 0}, {0, 0}}, {"just outside it", {21, 0}, {0.21f, 0}},
    };
    for (const StickCase& c : cases) {
        const Vector2 v = Hold(c.offset);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.what;
    }
}

TEST_F(JoystickTest, HandleFollowsAndReleaseCentres) {
    // Full deflection moves the handle by radius × range, here 100 × 0.5 = 50, while the direction
    // itself still reaches 1.
    stick->handleRange = 0.5f;
    ui->PointerDown(0, {200, 200});
    ui->PointerMove(0, {400, 200});
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_EQ(handle->anchoredPosition, Vector2(50, 0));
    ui->PointerUp(0, {400, 200});
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    EXPECT_EQ(handle->anchoredPosition, Vector2(0.0f));

    // Hiding the stick mid-drag (boarding the boat) lets go of it too.
    ui->PointerDown(0, {250, 250});
    stick->GetObject().SetActive(false);
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    ui->PointerUp(0, {250, 250});
}

TEST_F(JoystickTest, SnappingPicksTheNearestOfEightDirections) {
    stick->snapX = stick->snapY = true;
    // Snapped axes are whole numbers, so a diagonal is (1, 1) and is not cut to length 1.
    const StickCase cases[] = {
        {"nearly straight up", {20, 90}, {0, 1}},
        {"diagonal", {60, 50}, {1, 1}},
        {"nearly straight left", {-90, -30}, {-1, 0}},
        {"down and a bit right", {30, -90}, {0, -1}},
    };
    for (const StickCase& c : cases) EXPECT_EQ(Hold(c.offset), c.expected) << c.what;
    stick->axisOptions = JoystickAxes::Horizontal;
    // With only the horizontal axis left the steep upward pull is ignored, and 5 pixels to the
    // right already snap to a full 1.
    EXPECT_EQ(Hold({5, 90}), Vector2(1, 0));
}

TEST_F(JoystickTest, FloatingStickCentresWhereThePressBegins) {
    stick->mode = JoystickMode::Floating;
    ui->PointerDown(0, {330, 60});
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    ui->PointerMove(0, {330, 110});
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    ui->PointerUp(0, {330, 110});
}

TEST_F(JoystickTest, DynamicStickIsPulledAlongPastTheRim) {
    stick->mode = JoystickMode::Dynamic;
    ui->PointerDown(0, {200, 200});
    ui->PointerMove(0, {500, 200});  // 3 radii out: the circle follows to 2 radii behind
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_EQ(stick->background->GetRect().Center(), Vector2(400, 200));
    // The centre has moved by 200 to (400, 200), so a finger coming back to 350 is 50 to its left
    // and gives -0.5, though it is still to the right of where it began.
    ui->PointerMove(0, {350, 200});
    EXPECT_FLOAT_EQ(stick->Horizontal(), -0.5f);
}

TEST_F(JoystickTest, ScriptedHoldGoesThroughTheDeadZone) {
    stick->deadZone = 0.3f;
    // (0.2, 0.2) is about 0.28 long, which is under the dead zone of 0.3.
    stick->SetScriptedInput({0.2f, 0.2f});
    EXPECT_EQ(stick->Direction(), Vector2(0.0f));
    stick->SetScriptedInput({0.0f, 0.5f});
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    EXPECT_TRUE(stick->IsHeld());
}

TEST_F(JoystickTest, TouchFieldReportsThisFramesDrag) {
    UseInput();
    SceneObject& canvas = *stick->GetObject().Parent();
    TouchField& field = MakeWidget<TouchField>(canvas, "Look", {640, 0}, {1280, 1080});
    input.TouchBegin(7, {1000, 500});
    InputFrame();
    EXPECT_TRUE(field.IsPressed());
    EXPECT_EQ(field.TouchDist(), Vector2(0.0f));
    input.TouchMove(7, {1010, 495});
    input.TouchMove(7, {1030, 490});
    InputFrame();
    EXPECT_EQ(field.TouchDist(), Vector2(30, -10));
    InputFrame();
    EXPECT_EQ(field.TouchDist(), Vector2(0.0f));
    // Move and release arrive in one frame and the last step still counts: from (1030, 490) to
    // (100, 100) is (-930, -390).
    input.TouchMove(7, {100, 100});  // the drag stays the field's off its area
    input.TouchEnd(7);
    InputFrame();
    EXPECT_EQ(field.TouchDist(), Vector2(-930, -390));
    InputFrame();
    EXPECT_FALSE(field.IsPressed());
    EXPECT_EQ(field.TouchDist(), Vector2(0.0f));
}

TEST_F(JoystickTest, KeysPushTheStickUntilAFingerTakesIt) {
    UseInput();
    input.KeyDown(Key::D);
    InputFrame();
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
    EXPECT_FALSE(stick->IsHeld());
    EXPECT_EQ(handle->anchoredPosition, Vector2(100, 0));
    ui->PointerDown(0, {200, 250});  // the finger wins while it holds the stick
    InputFrame();
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.5f);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 0.0f);
    ui->PointerUp(0, {200, 250});
    input.KeyUp(Key::D);
    InputFrame();
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
    stick->SetScriptedInput({0, -1});  // a resting device does not undo a stick set by code
    InputFrame();
    EXPECT_EQ(stick->Direction(), Vector2(0, -1));
    stick->SetScriptedInput({0, 0});
    stick->followsDevices = false;
    input.KeyDown(Key::A);
    InputFrame();
    EXPECT_EQ(stick->Direction(), Vector2(0, 0));
}
