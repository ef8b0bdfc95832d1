/*
 * Checks the sizes and positions that layout groups, size fitters and layout elements work out.
 * Many tests build a small tree under a canvas, call LayoutRebuilder::Rebuild and compare
 * rectangles with sums done by hand; others ask LayoutUtility for a preferred size with no rebuild
 * at all. y grows upwards, so a stacked child's bottom edge is the parent's height less its own
 * height and everything above it. Labels serve as content because their size follows from their
 * characters and lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

// Headless measures: a character of font size 10 is 5 wide, a line 12 high.
class LayoutTest : public UiFixture {
protected:
    SceneObject& TextBox(SceneObject& parent, const std::string& name, const std::string& text) {
        SceneObject& o = MakeRect(parent, name, {0, 0}, {100, 10});
        Text& label = o.AddComponent<Text>();
        label.fontSize = 10;
        label.text = text;
        return o;
    }
    static RectTransform& RectOf(SceneObject& o) { return *o.GetComponent<RectTransform>(); }
};

// Caps the preferred height that the object's other layout sources report, measuring them by
// dropping out of the vote (priority -1) while it asks - the dialogue screen builds its
// growing text box this way.
class CappedElement : public LayoutElement {
public:
    float maxHeight = 0.0f;
    bool useMaxHeight = false;

    // While measuring, the priority of -1 puts this element below the label's 0, so the utility
    // answers with the label's own height.
    int LayoutPriority() const override { return measuring ? -1 : LayoutElement::LayoutPriority(); }
    // Asks LayoutUtility about its own object, where this element is itself one of the sources.
    // The flag breaks that circle: a call made during the query takes the plain path and does not
    // measure again. With a cap of 200, 29 lines want 348 and are held at 200, while 10 lines want
    // 120 and keep it.
    float PreferredHeight() const override {
        if (!useMaxHeight || measuring) return LayoutElement::PreferredHeight();
        measuring = true;
        const float wanted =
            LayoutUtility::GetPreferredHeight(*GetObject().GetComponent<RectTransform>());
        measuring = false;
        return std::min(wanted, maxHeight);
    }

private:
    // Mutable because the const getter has to raise it; it is set only for the length of one
    // query.
    mutable bool measuring = false;
};

}  // namespace

TEST_F(LayoutTest, VerticalGroupStacksChildrenAtTheirPreferredHeights) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& list = MakeRect(canvas, "List", {0, 0}, {200, 500});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the sums below show: 20 above A and 5 under the
    // last child.
    group.padding = RectOffset{10, 10, 20, 5};
    group.spacing = 4;
    group.childForceExpandHeight = false;
    SceneObject& a = TextBox(list, "A", "one line");
    SceneObject& b = TextBox(list, "B", "first\nsecond\nthird");
    SceneObject& hidden = TextBox(list, "Hidden", "not laid out");
    hidden.SetActive(false);
    // An empty label is 0 high but still costs the spacing before it, while the hidden one costs
    // neither height nor spacing.
    SceneObject& c = TextBox(list, "C", "");

    LayoutRebuilder::Rebuild(canvas);
    // From the top: 20 padding, A (12), 4, B (36), 4, C (0); widths fill the inner 180.
    EXPECT_EQ(RectOf(a).GetRect(), (Rect{{10, 500 - 20 - 12}, {180, 12}}));
    EXPECT_EQ(RectOf(b).GetRect(), (Rect{{10, 500 - 36 - 36}, {180, 36}}));
    EXPECT_EQ(RectOf(c).GetRect(), (Rect{{10, 500 - 76}, {180, 0}}));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(list)), 20 + 12 + 4 + 36 + 4 + 0 + 5);
    // The widest line is "one line"; the hidden "not laid out" would be wider.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(list)), 20 + 5 * 8);
}

TEST_F(LayoutTest, RoomBeyondPreferredSizesGoesByFlexibleSize) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& row = MakeRect(canvas, "Row", {0, 0}, {300, 50});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    // Force-expand would give the fixed cell a share of the spare room too.
    group.childForceExpandWidth = false;
    SceneObject& fixed = MakeRect(row, "Fixed", {0, 0}, {0, 0});
    fixed.AddComponent<LayoutElement>().SetPreferredWidth(60);
    SceneObject& one = MakeRect(row, "One", {0, 0}, {0, 0});
    one.AddComponent<LayoutElement>().SetFlexibleWidth(1);
    SceneObject& two = MakeRect(row, "Two", {0, 0}, {0, 0});
    two.AddComponent<LayoutElement>().SetFlexibleWidth(2);

    LayoutRebuilder::Rebuild(canvas);
    // 300 less 60 leaves 240, split 1 to 2 as 80 and 160; Two begins after 60 + 80 = 140.
    EXPECT_FLOAT_EQ(RectOf(fixed).GetRect().size.x, 60);
    EXPECT_FLOAT_EQ(RectOf(one).GetRect().size.x, 80);
    EXPECT_FLOAT_EQ(RectOf(two).GetRect().size.x, 160);
    EXPECT_FLOAT_EQ(RectOf(two).GetRect().min.x, 140);
    EXPECT_FLOAT_EQ(RectOf(one).GetRect().size.y, 50);  // across the row: the whole height
}

TEST_F(LayoutTest, ShortRoomSharesOutTheWayFromMinimumToPreferred) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& row = MakeRect(canvas, "Row", {0, 0}, {150, 50});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    SceneObject* cells[2];
    for (int i = 0; i < 2; ++i) {
        cells[i] = &MakeRect(row, "Cell", {0, 0}, {0, 0});
        auto& e = cells[i]->AddComponent<LayoutElement>();
        e.SetMinWidth(50.0f * static_cast<float>(i));
        e.SetPreferredWidth(100);
    }
    // Minimums 0 + 50, preferred 200: 150 is two thirds of the way, for each child its own way.
    LayoutRebuilder::Rebuild(canvas);
    // The first cell gets 0 + 100 × 2/3 and the second 50 + 50 × 2/3, which together fill the 150.
    EXPECT_FLOAT_EQ(RectOf(*cells[0]).GetRect().size.x, 200.0f / 3);
    EXPECT_FLOAT_EQ(RectOf(*cells[1]).GetRect().size.x, 250.0f / 3);
}

TEST_F(LayoutTest, ChildrenOutsideSizeControlKeepTheirSizeAndAlign) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& column = MakeRect(canvas, "Column", {0, 0}, {100, 100});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childAlignment = TextAnchor::MiddleCenter;
    SceneObject& box = MakeRect(column, "Box", {0, 0}, {40, 20});
    LayoutRebuilder::Rebuild(canvas);
    // Centred both ways: (100 - 40) / 2 = 30 from the left and (100 - 20) / 2 = 40 from the
    // bottom.
    EXPECT_EQ(RectOf(box).GetRect(), (Rect{{30, 40}, {40, 20}}));
}

TEST_F(LayoutTest, HighestPrioritySourceDecidesAndTiesTakeTheLargest) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& o = TextBox(canvas, "Label", "a\nb\nc\nd");  // wants 48
    RectTransform& rect = RectOf(o);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 48);

    // From here one element is changed step by step, so each expectation depends on the setters
    // above it.
    auto& element = o.AddComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 48);  // -1 says nothing
    element.SetPreferredHeight(20);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 20);  // priority 1 over the label's 0
    element.SetLayoutPriority(0);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 48);  // a tie: the larger
    element.SetLayoutPriority(-1);
    element.SetPreferredHeight(100);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 48);  // below the label
    element.SetMinHeight(60);
    element.SetLayoutPriority(1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 100);
    element.SetPreferredHeight(10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 60);  // never below the minimum
    // A disabled source is left out, and the label's four lines decide again.
    element.SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 48);
}

TEST_F(LayoutTest, ElementMeasuringItsContentCanCapItsPreferredHeight) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& box = TextBox(canvas, "Box", "");
    auto& capped = box.AddComponent<CappedElement>();
    capped.maxHeight = 200;
    capped.SetPreferredHeight(77);
    Text& label = *box.GetComponent<Text>();

    struct Case {
        int lines;
        bool useMax;
        float expected;
    };
    // 350 and 120 as in twelve-high lines: 29 lines want 348, 10 lines want 120.
    for (const Case c : {Case{29, true, 200}, Case{10, true, 120}, Case{29, false, 77}}) {
        label.text.clear();
        for (int i = 0; i < c.lines; ++i) label.text += i ? "\nline" : "line";
        // With the cap off the element reports its plain 77, which outranks the label's 348.
        capped.useMaxHeight = c.useMax;
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RectOf(box)), c.expected)
            << c.lines << " lines";
    }
}

TEST_F(LayoutTest, FitterGrowsAListWithItsEntriesAndTextWrapsAtTheGivenWidth) {
    SceneObject& canvas = MakeCanvas();
    // The fitter replaces this height of 0: 12 for the short label and 24 for the wrapped one give
    // 36. Widths have to be settled before heights, since the number of lines depends on the
    // width.
    SceneObject& list = MakeRect(canvas, "List", {0, 0}, {100, 0});
    list.AddComponent<VerticalLayoutGroup>().childForceExpandHeight = false;
    list.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    TextBox(list, "Short", "fits");
    // 26 characters, 130 wide unwrapped: two lines in the 100 the list gives it.
    SceneObject& longer = TextBox(list, "Long", "a line that is wrapped now");
    LayoutRebuilder::Rebuild(canvas);
    EXPECT_FLOAT_EQ(RectOf(longer).GetRect().size.y, 24);
    EXPECT_FLOAT_EQ(RectOf(list).GetRect().size.y, 36);

    auto& ignored = TextBox(list, "Ignored", "x").AddComponent<LayoutElement>();
    ignored.SetIgnoreLayout(true);
    LayoutRebuilder::Rebuild(canvas);
    EXPECT_FLOAT_EQ(RectOf(list).GetRect().size.y, 36);
}

TEST_F(LayoutTest, UiSystemLaysOutEveryFrame) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& list = MakeRect(canvas, "List", {0, 0}, {100, 100});
    list.AddComponent<VerticalLayoutGroup>();
    SceneObject& a = TextBox(list, "A", "x");
    SceneObject& b = TextBox(list, "B", "y");
    // There is no Rebuild here: the frame alone has to bring the layout up to date, both at first
    // and after a child is hidden.
    Frame();
    EXPECT_FLOAT_EQ(RectOf(a).GetRect().size.y, 50);  // force-expand shares the room
    b.SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(RectOf(a).GetRect().size.y, 100);
}
