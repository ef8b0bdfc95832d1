/*
 * Checks how InputState turns touch events into a list of touches per frame, each with a phase.
 * The Touch calls change what the next BeginFrame will report, and deltas are measured from the
 * previous report. The local Frame helper takes one such sample and writes the touches as text, so
 * each call to it also moves the state on by one frame. The last tests sample directly, to look at
 * the mouse that the first finger imitates and at lookups by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "support/LogCapture.h"

namespace {

std::string PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    // Reached only by a value outside the enumerators; the odd text then shows up in the
    // comparison.
    return "?";
}

// One frame's touches as "id:Phase@x,y+dx,dy", in report order.
std::vector<std::string> Frame(InputState& s) {
    s.BeginFrame(0.016f);
    std::vector<std::string> out;
    for (const Touch& t : s.Touches()) {
        // The casts drop fractions, so tests should use whole coordinates. Finger 1 going from
        // (800, 300) to (820, 305) reads "1:Moved@820,305+20,5".
        out.push_back(std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + "@" +
                      std::to_string(static_cast<int>(t.position.x)) + "," +
                      std::to_string(static_cast<int>(t.position.y)) + "+" +
                      std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                      std::to_string(static_cast<int>(t.deltaPosition.y)));
    }
    return out;
}

using Frames = std::vector<std::string>;

}  // namespace

TEST(InputStateTouches, OneFingerThroughEveryPhase) {
    InputState s;
    s.TouchBegin(1, {800, 300});
    EXPECT_EQ(Frame(s), (Frames{"1:Began@800,300+0,0"}));
    EXPECT_EQ(Frame(s), (Frames{"1:Stationary@800,300+0,0"}));
    s.TouchMove(1, {810, 300});
    // Two moves within a frame merge into one: the last position wins, and the delta is 820 − 800
    // and 305 − 300.
    s.TouchMove(1, {820, 305});
    EXPECT_EQ(Frame(s), (Frames{"1:Moved@820,305+20,5"})) << "delta since the last report";
    EXPECT_EQ(Frame(s), (Frames{"1:Stationary@820,305+0,0"}));
    s.TouchMove(1, {830, 305});
    s.TouchEnd(1);
    // The end does not swallow the move before it: the touch is reported at its last position with
    // the 10 it still travelled.
    EXPECT_EQ(Frame(s), (Frames{"1:Ended@830,305+10,0"}));
    EXPECT_EQ(Frame(s), Frames{}) << "gone after its end was reported";
}

TEST(InputStateTouches, MovedBackToItsLastPlaceIsStationary) {
    InputState s;
    s.TouchBegin(0, {10, 10});
    Frame(s);
    s.TouchMove(0, {50, 10});
    s.TouchMove(0, {10, 10});
    // The phase depends on net movement between reports. Going from 10 to 50 and back adds up to
    // nothing.
    EXPECT_EQ(Frame(s), (Frames{"0:Stationary@10,10+0,0"}));
}

TEST(InputStateTouches, BeginAndEndInOneFrameIsSeenOverTwoFrames) {
    InputState s;
    s.TouchBegin(3, {100, 100});
    s.TouchMove(3, {110, 100});
    s.TouchCancel(3);
    // A touch has one phase per frame, so Began is reported first and the cancel is held for the
    // next frame. The early move only shifts the starting position, hence a delta of 0 at 110.
    EXPECT_EQ(Frame(s), (Frames{"3:Began@110,100+0,0"}));
    EXPECT_EQ(Frame(s), (Frames{"3:Canceled@110,100+0,0"}));
    EXPECT_EQ(Frame(s), Frames{});
}

TEST(InputStateTouches, FingersKeepTheOrderTheyWentDownIn) {
    InputState s;
    s.TouchBegin(7, {1500, 200});
    s.TouchBegin(2, {100, 200});
    EXPECT_EQ(Frame(s), (Frames{"7:Began@1500,200+0,0", "2:Began@100,200+0,0"}));
    s.TouchEnd(7);
    s.TouchMove(2, {120, 200});
    s.TouchBegin(5, {900, 500});
    // Finger 7 keeps its place at the front while its end is reported. Only in the frame after
    // that do the others move up, so an index is not a lasting handle to a finger.
    EXPECT_EQ(Frame(s),
              (Frames{"7:Ended@1500,200+0,0", "2:Moved@120,200+20,0", "5:Began@900,500+0,0"}));
    EXPECT_EQ(Frame(s), (Frames{"2:Stationary@120,200+0,0", "5:Stationary@900,500+0,0"}));
}

TEST(InputStateTouches, AFingerIdCanComeBackOnTheFrameItsLastTouchEnds) {
    InputState s;
    s.TouchBegin(1, {100, 100});
    s.TouchEnd(1);
    // This sample reports Began; the end is still pending when the id is used again.
    Frame(s);
    s.TouchBegin(1, {700, 100});
    EXPECT_EQ(Frame(s), (Frames{"1:Ended@100,100+0,0", "1:Began@700,100+0,0"}));
    s.TouchMove(1, {710, 100});
    // Once the old touch is gone, moves belong to the new one: 710 − 700 = 10.
    EXPECT_EQ(Frame(s), (Frames{"1:Moved@710,100+10,0"}));
}

TEST(InputStateTouches, EventsForFingersThatAreNotDownAreIgnored) {
    LogCapture log;
    InputState s;
    s.TouchMove(4, {1, 1});
    s.TouchEnd(4);
    s.TouchBegin(4, {5, 5});
    s.TouchBegin(4, {9, 9});  // already down
    EXPECT_EQ(Frame(s), (Frames{"4:Began@5,5+0,0"}));
    s.TouchEnd(4);
    s.TouchMove(4, {20, 20});  // after its end
    EXPECT_EQ(Frame(s), (Frames{"4:Ended@5,5+0,0"}));
    // Only the second begin is worth a warning. The stray moves and ends are dropped silently, and
    // the touch keeps its first position, (5, 5).
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"warning: Input: finger 4 began while down; ignored"}));
}

TEST(InputStateTouches, FirstFingerActsAsPrimaryMouseButton) {
    InputState s;
    s.TouchBegin(1, {300, 400});
    s.BeginFrame(0.016f);
    EXPECT_TRUE(s.GetKeyDown(Key::Mouse0));
    EXPECT_TRUE(s.GetKey(Key::Mouse0));
    EXPECT_EQ(s.MousePosition(), glm::vec2(300, 400));

    s.TouchBegin(2, {1000, 50});  // a second finger is no click
    s.TouchMove(1, {320, 400});
    s.BeginFrame(0.016f);
    EXPECT_FALSE(s.GetKeyDown(Key::Mouse0));
    EXPECT_EQ(s.MousePosition(), glm::vec2(320, 400));
    // A finger sets the mouse position, here from 300 to 320, but does not feed the movement axis.
    EXPECT_EQ(s.GetAxis("Mouse X"), 0.0f);

    s.TouchEnd(1);
    s.BeginFrame(0.016f);
    EXPECT_TRUE(s.GetKeyUp(Key::Mouse0));
    EXPECT_FALSE(s.GetKey(Key::Mouse0));

    s.TouchMove(2, {1010, 50});  // finger 2 began while 1 was the mouse
    s.BeginFrame(0.016f);
    // Lifting finger 1 does not hand the mouse to a finger that is already down; the position
    // stays where finger 1 left it.
    EXPECT_EQ(s.MousePosition(), glm::vec2(320, 400));
    // With the mouse free again, the next finger to begin takes it over, even though finger 2 is
    // still down.
    s.TouchBegin(3, {600, 600});
    s.BeginFrame(0.016f);
    EXPECT_TRUE(s.GetKeyDown(Key::Mouse0));
    EXPECT_EQ(s.MousePosition(), glm::vec2(600, 600));
}

TEST(InputStateTouches, IndexOutOfRangeGivesATouchOfNoFinger) {
    LogCapture log;
    InputState s;
    s.TouchBegin(0, {1, 2});
    s.BeginFrame(0.016f);
    EXPECT_EQ(s.GetTouch(0).fingerId, 0);
    EXPECT_EQ(s.GetTouch(0).position, glm::vec2(1, 2));
    EXPECT_EQ(s.GetTouch(1).fingerId, -1);
    EXPECT_EQ(s.GetTouch(-1).fingerId, -1);
    // One line for each bad index, 1 and −1; the valid lookups add none.
    EXPECT_EQ(log.lines.size(), 2u);
}
