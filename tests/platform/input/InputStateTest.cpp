/*
 * Checks the per-frame view of keyboard, mouse and screen that the game reads. Events pile up
 * between frames and BeginFrame turns them into held states, one-frame edges, axis values and the
 * screen size, so each test feeds events, begins a frame and then queries. Its argument is the
 * frame's length in seconds, which sets how far smoothed axes move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "support/LogCapture.h"

namespace {

struct KeyFrame {
    // The three are independent: a tap within one frame gives down and up without held.
    bool held, down, up;
    bool operator==(const KeyFrame&) const = default;
};

// Lets a failed comparison print the flags. It sits in the namespace of KeyFrame because
// GoogleTest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const KeyFrame& k) {
    return os << "{held " << k.held << ", down " << k.down << ", up " << k.up << "}";
}

KeyFrame Sample(const InputState& s, Key key) {
    return {s.GetKey(key), s.GetKeyDown(key), s.GetKeyUp(key)};
}

}  // namespace

TEST(InputStateKeys, PressHoldReleaseAcrossFrames) {
    InputState s;
    s.KeyDown(Key::E);
    EXPECT_EQ(Sample(s, Key::E), (KeyFrame{false, false, false})) << "only BeginFrame publishes";
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::E), (KeyFrame{true, true, false}));
    // A repeated press of a held key must not raise a second down edge.
    s.KeyDown(Key::E);  // auto-repeat while held
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::E), (KeyFrame{true, false, false}));
    s.KeyUp(Key::E);
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::E), (KeyFrame{false, false, true}));
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::E), (KeyFrame{false, false, false}));
    EXPECT_EQ(Sample(s, Key::Q), (KeyFrame{false, false, false}));
}

TEST(InputStateKeys, ChangesWithinOneFrame) {
    InputState s;
    s.KeyDown(Key::Space);
    // Both edges are kept although the key ends up released, so a tap shorter than a frame is not
    // lost.
    s.KeyUp(Key::Space);
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::Space), (KeyFrame{false, true, true})) << "tap inside one frame";
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::Space), (KeyFrame{false, false, false}));

    s.KeyDown(Key::Space);
    s.BeginFrame(0.016f);
    s.KeyUp(Key::Space);
    // The key is held at the start and end of the frame; only the edges tell that it was let go in
    // between.
    s.KeyDown(Key::Space);
    s.BeginFrame(0.016f);
    EXPECT_EQ(Sample(s, Key::Space), (KeyFrame{true, true, true})) << "release and press again";

    s.KeyUp(Key::Escape);  // never pressed
    s.BeginFrame(0.016f);
    // A release without a press before it raises no up edge.
    EXPECT_EQ(Sample(s, Key::Escape), (KeyFrame{false, false, false}));
}

TEST(InputStateKeys, JumpButtonIsSpace) {
    InputState s;
    s.KeyDown(Key::Space);
    s.BeginFrame(0.016f);
    EXPECT_TRUE(s.GetButton("Jump"));
    EXPECT_TRUE(s.GetButtonDown("Jump"));
    EXPECT_FALSE(s.GetButtonUp("Jump"));
    s.KeyUp(Key::Space);
    s.BeginFrame(0.016f);
    EXPECT_FALSE(s.GetButton("Jump"));
    EXPECT_TRUE(s.GetButtonUp("Jump"));
}

TEST(InputStateNames, UnknownNamesGiveZeroAndAreLoggedOncePerName) {
    LogCapture log;
    InputState s;
    // Space and D are held so that the wrong-case names "jump" and "horizontal" would give true
    // and 1 if case were ignored.
    s.KeyDown(Key::Space);
    s.KeyDown(Key::D);
    s.BeginFrame(1.0f);
    EXPECT_EQ(s.GetAxis("Horizonal"), 0.0f);
    EXPECT_EQ(s.GetAxisRaw("Horizonal"), 0.0f);
    EXPECT_EQ(s.GetAxis("horizontal"), 0.0f);
    EXPECT_FALSE(s.GetButton("Fire1"));
    EXPECT_FALSE(s.GetButtonDown("Fire1"));
    EXPECT_FALSE(s.GetButton("jump"));
    // Six queries leave four lines: the smoothed and raw axis calls share one record of reported
    // names, and so do GetButton and GetButtonDown.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"error: Input: unknown axis 'Horizonal'",
                                                   "error: Input: unknown axis 'horizontal'",
                                                   "error: Input: unknown button 'Fire1'",
                                                   "error: Input: unknown button 'jump'"}));
}

// Hold D for three frames of 0.1 s, reverse to A for two, let go for two.
TEST(InputStateAxes, HorizontalSmoothsSnapsOnReversalAndFallsBack) {
    InputState s;
    std::vector<float> smooth, raw;
    auto frame = [&] {
        s.BeginFrame(0.1f);
        smooth.push_back(s.GetAxis("Horizontal"));
        raw.push_back(s.GetAxisRaw("Horizontal"));
    };
    s.KeyDown(Key::D);
    frame();
    frame();
    frame();
    // Both events fall before the same BeginFrame, so the axis reverses with no neutral frame
    // between.
    s.KeyUp(Key::D);
    s.KeyDown(Key::A);
    frame();
    frame();
    s.KeyUp(Key::A);
    frame();
    frame();
    // The value moves by 3 per second, 0.3 a frame. On reversal it drops from 0.9 to 0 first and
    // then moves, giving -0.3 and not 0.6; after release it returns to 0 at the same rate.
    std::vector<float> wantSmooth = {0.3f, 0.6f, 0.9f, -0.3f, -0.6f, -0.3f, 0.0f};
    std::vector<float> wantRaw = {1, 1, 1, -1, -1, 0, 0};
    // Guards the indexing in the loop, which runs over both lists.
    ASSERT_EQ(smooth.size(), wantSmooth.size());
    for (std::size_t i = 0; i < smooth.size(); ++i) {
        EXPECT_NEAR(smooth[i], wantSmooth[i], 1e-5f) << "frame " << i;
        EXPECT_EQ(raw[i], wantRaw[i]) << "frame " << i;
    }
}

TEST(InputStateAxes, SmoothedValueStopsAtFullDeflection) {
    InputState s;
    s.KeyDown(Key::W);
    s.BeginFrame(0.25f);
    EXPECT_NEAR(s.GetAxis("Vertical"), 0.75f, 1e-6f);
    // 0.75 + 0.75 would be 1.5; the value is held at exactly 1, hence the exact comparison.
    s.BeginFrame(0.25f);
    EXPECT_EQ(s.GetAxis("Vertical"), 1.0f);
    s.BeginFrame(0.0f);
    EXPECT_EQ(s.GetAxis("Vertical"), 1.0f) << "no time, no change";
}

TEST(InputStateAxes, KeysOfEachAxis) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // Opposite keys cancel to 0, and two keys for one direction still give 1, not 2.
    const Case cases[] = {
        {{Key::D}, 1, 0},
        {{Key::RightArrow}, 1, 0},
        {{Key::A}, -1, 0},
        {{Key::LeftArrow}, -1, 0},
        {{Key::W}, 0, 1},
        {{Key::UpArrow}, 0, 1},
        {{Key::S}, 0, -1},
        {{Key::DownArrow}, 0, -1},
        {{Key::A, Key::D}, 0, 0},
        {{Key::LeftArrow, Key::D}, 0, 0},
        {{Key::W, Key::S, Key::D}, 1, 0},
        {{Key::D, Key::RightArrow, Key::UpArrow}, 1, 1},
        {{Key::Space, Key::Q, Key::E}, 0, 0},
    };
    for (const Case& c : cases) {
        InputState s;
        for (Key k : c.held) s.KeyDown(k);
        s.BeginFrame(10.0f);  // long enough to reach the held direction
        EXPECT_EQ(s.GetAxisRaw("Horizontal"), c.horizontal) << KeyName(c.held[0]);
        EXPECT_EQ(s.GetAxisRaw("Vertical"), c.vertical) << KeyName(c.held[0]);
        EXPECT_EQ(s.GetAxis("Horizontal"), c.horizontal) << KeyName(c.held[0]);
        EXPECT_EQ(s.GetAxis("Vertical"), c.vertical) << KeyName(c.held[0]);
    }
}

TEST(InputStateAxes, HoldingBothDirectionsFallsBackWithGravity) {
    InputState s;
    s.KeyDown(Key::D);
    s.BeginFrame(10.0f);
    s.KeyDown(Key::A);
    // Opposite keys make the target 0, which counts as letting go and not as a reversal: the value
    // falls by 3 * 0.1 from 1 to 0.7 without snapping.
    s.BeginFrame(0.1f);
    EXPECT_NEAR(s.GetAxis("Horizontal"), 0.7f, 1e-6f);
    EXPECT_EQ(s.GetAxisRaw("Horizontal"), 0.0f);
}

TEST(InputStateAxes, MouseAxesArePointerDeltasOfThisFrameOnly) {
    InputState s;
    s.PointerDelta(5, -3);
    // Deltas within a frame add up and are scaled by 0.1, whatever the frame's length: x is (5 +
    // 5) * 0.1 = 1, y is (-3 + 1) * 0.1 = -0.2.
    s.PointerDelta(5, 1);
    s.Scroll(1);
    s.PointerMove({400, 300});  // an absolute move is no axis movement
    s.BeginFrame(0.016f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse Y"), -0.2f);
    EXPECT_FLOAT_EQ(s.GetAxisRaw("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(s.GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(s.MousePosition(), glm::vec2(400, 300));
    s.BeginFrame(0.016f);
    EXPECT_EQ(s.GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(s.GetAxis("Mouse Y"), 0.0f);
    EXPECT_EQ(s.GetAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(s.MousePosition(), glm::vec2(400, 300)) << "the pointer stays where it was";
}

TEST(InputStateScreen, DefaultSizeAndChangeAtNextFrame) {
    InputState s;
    EXPECT_EQ(s.ScreenWidth(), 1920);
    EXPECT_EQ(s.ScreenHeight(), 1080);
    s.SetScreenSize(800, 600);
    // A new size waits for BeginFrame, so code running within one frame sees a single size.
    EXPECT_EQ(s.ScreenWidth(), 1920);
    s.BeginFrame(0.016f);
    EXPECT_EQ(s.ScreenWidth(), 800);
    EXPECT_EQ(s.ScreenHeight(), 600);
}
