/*
 * Checks when a canvas lays itself out, by counting its layout passes around simulated frames as
 * well as comparing rectangles. The fixture builds one canvas with a vertical group of two labels
 * and one with no group at all; the tests change something, run a frame and look at how far the
 * counter moved. One pass is expected in the frame after a change and none in a quiet frame,
 * whether the change came through a setter or was written to a field. The last test leaves layout
 * aside and follows when a canvas counts as a root.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

// A layout source of the game's own, that knows nothing of the layout's bookkeeping.
class Wants : public Component, public LayoutSource {
public:
    // A height of -1 says nothing: with it label A keeps its own 48, and only the later 70 changes
    // the result.
    float height = -1.0f;
    float PreferredHeight() const override { return height; }
};

// A list of two labels in a vertical group on one canvas, and a plain panel on another.
// Headless measures: a character of font size 10 is 5 wide, a line 12 high.
class CanvasLayoutTest : public UiFixture {
protected:
    CanvasLayoutTest() {
        UseInput();
        input.SetScreenSize(1920, 1080);
        SceneObject& canvasObject = MakeCanvas();
        canvas = canvasObject.GetComponent<Canvas>();
        list = &MakeRect(canvasObject, "List", {0, 0}, {200, 500});
        auto& group = list->AddComponent<VerticalLayoutGroup>();
        // With force-expand on, the group would share its spare height among the labels, and their
        // rectangles would no longer show the preferred heights checked below.
        group.childForceExpandHeight = false;
        a = &Label("A", "one line");
        b = &Label("B", "first\nsecond");
        SceneObject& plain = MakeCanvas("Plain");
        plainCanvas = plain.GetComponent<Canvas>();
        MakeRect(plain, "Panel", {0, 0}, {50, 50}).AddComponent<Text>().text = "no group here";
    }
    Text& Label(const std::string& name, const std::string& text) {
        // The 100 × 10 given here does not last, as the group sets the label's size at the first
        // pass.
        Text& label = MakeRect(*list, name, {0, 0}, {100, 10}).AddComponent<Text>();
        label.fontSize = 10;
        label.text = text;
        return label;
    }
    Rect RectOf(const Component& c) const {
        return c.GetObject().GetComponent<RectTransform>()->GetRect();
    }
    // Passes of the list's canvas during one frame.
    int PassesInAFrame() {
        // The counter runs on from frame to frame, so only the difference tells what this frame
        // added.
        const int before = canvas->Layout().Passes();
        InputFrame();
        return canvas->Layout().Passes() - before;
    }

    Canvas* canvas = nullptr;
    Canvas* plainCanvas = nullptr;
    SceneObject* list = nullptr;
    Text* a = nullptr;
    Text* b = nullptr;
};

}  // namespace

TEST_F(CanvasLayoutTest, AFrameWhereNothingChangedLaysNothingOut) {
    // The first frame has the whole list to lay out: A takes 12 from the top at 500 and B the 24
    // below it, so B starts at 464.
    EXPECT_EQ(PassesInAFrame(), 1);
    EXPECT_EQ(RectOf(*b), (Rect{{0, 500 - 12 - 24}, {200, 24}}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PassesInAFrame(), 0);
    // A canvas without groups or fitters is never laid out, whatever changes on it.
    EXPECT_EQ(plainCanvas->Layout().Passes(), 0);
    plainCanvas->GetObject().GetTransform().Children()[0]->GetObject().SetActive(false);
    InputFrame();
    EXPECT_EQ(plainCanvas->Layout().Passes(), 0);
}

TEST_F(CanvasLayoutTest, EachChangeIsLaidOutOnceInTheFrameItHappens) {
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<void()> check;
    };
    // Filled in by one row of the table and used by the next, so those two rows must keep their
    // order.
    Wants* wants = nullptr;
    // The rows build on each other's results. A has two lines from the second row, so font size 20
    // makes it 2 × 24 = 48, and that 48 is what B later finds above it.
    const Change changes[] = {
        {"a label's text", [&] { b->SetText("one\ntwo\nthree"); },
         [&] { EXPECT_EQ(RectOf(*b).size.y, 36); }},
        {"a label's text written directly", [&] { a->text = "x\ny"; },
         [&] { EXPECT_EQ(RectOf(*a).size.y, 24); }},
        {"a label's font size", [&] { a->fontSize = 20; },
         [&] { EXPECT_EQ(RectOf(*a).size.y, 48); }},
        {"the group's rectangle", [&] { list->GetComponent<RectTransform>()->sizeDelta.x = 300; },
         [&] { EXPECT_EQ(RectOf(*a).size.x, 300); }},
        {"a child switched off", [&] { a->GetObject().SetActive(false); },
         [&] { EXPECT_EQ(RectOf(*b).Max().y, 500); }},
        {"a child switched on", [&] { a->GetObject().SetActive(true); },
         [&] { EXPECT_EQ(RectOf(*b).Max().y, 500 - 48); }},
        {"a new child", [&] { Label("C", "c"); },
         [&] { EXPECT_EQ(list->GetTransform().Children().size(), 3u); }},
        {"a layout element's preferred height",
         [&] { b->GetObject().AddComponent<LayoutElement>().SetPreferredHeight(100); },
         [&] { EXPECT_EQ(RectOf(*b).size.y, 100); }},
        {"a source of the game's own", [&] { wants = &a->GetObject().AddComponent<Wants>(); },
         [&] { EXPECT_EQ(RectOf(*a).size.y, 48); }},
        {"what that source wants", [&] { wants->height = 70; },
         [&] { EXPECT_EQ(RectOf(*a).size.y, 70); }},
        {"the group's anchors",
         [&] {
             // Stretched to the parent's top with no extra height, the group is as tall as the
             // canvas, which puts A's top edge at 1080 and, once the screen is turned, at 1920.
             auto* rect = list->GetComponent<RectTransform>();
             rect->anchorMax = {0, 1};
             rect->sizeDelta.y = 0;
         },
         [&] { EXPECT_EQ(RectOf(*a).Max().y, 1080); }},
        {"the screen's size, which the group now follows", [&] { input.SetScreenSize(1080, 1920); },
         [&] { EXPECT_EQ(RectOf(*a).Max().y, 1920); }},
    };
    EXPECT_EQ(PassesInAFrame(), 1);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(PassesInAFrame(), 1);
        c.check();
        // The quiet frame shows that the sizes a pass writes to the children do not count as a new
        // change.
        EXPECT_EQ(PassesInAFrame(), 0);
    }
}

TEST_F(CanvasLayoutTest, TheHostRoutingInputFirstStillLaysOutOnce) {
    ui->ProcessInput();
    EXPECT_EQ(canvas->Layout().Passes(), 1);
    b->SetText("changed");
    EXPECT_EQ(PassesInAFrame(), 1);  // Update finds it, ProcessInput ran in the same frame
    // A change between frames is laid out before this frame's presses are routed.
    b->SetText("again\nand again");
    // The frame has begun but its update has not run, so the 24 for two lines must come from
    // ProcessInput, and Frame must then find nothing left to do.
    input.BeginFrame(1.0f / 60);
    ui->ProcessInput();
    EXPECT_EQ(RectOf(*b).size.y, 24);
    const int passes = canvas->Layout().Passes();
    Frame();
    EXPECT_EQ(canvas->Layout().Passes(), passes);
}

// Whether a canvas is a root is kept between frames; it follows the hierarchy and the canvases
// above, however they change.
TEST_F(CanvasLayoutTest, ACanvasIsARootUntilAnotherCanvasIsAboveIt) {
    SceneObject& plain = plainCanvas->GetObject();
    SceneObject& holder = world.CreateObject("Holder");
    EXPECT_TRUE(plainCanvas->IsRootCanvas());
    plain.GetTransform().SetParent(&holder.GetTransform());
    EXPECT_TRUE(plainCanvas->IsRootCanvas());
    Canvas& above = holder.AddComponent<Canvas>();
    EXPECT_FALSE(plainCanvas->IsRootCanvas());
    world.Destroy(above);
    // The destroyed canvas is looked for only after a frame, whereas a change of parent is
    // expected to show at once.
    Frame();
    EXPECT_TRUE(plainCanvas->IsRootCanvas());
    plain.GetTransform().SetParent(&list->GetTransform());
    EXPECT_FALSE(plainCanvas->IsRootCanvas());
    plain.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(plainCanvas->IsRootCanvas());
    EXPECT_TRUE(canvas->IsRootCanvas());
}
