/*
 * Checks the dialogue screen and the layout element that caps preferred sizes. The screen tests
 * build a hierarchy with MakeScreen, change the manager's text or answers, and read the result
 * back from the label, slider and buttons. Text and the removal of old answers are checked after
 * Frames has stepped the world, while new buttons and slider visibility are read straight after
 * SetButtons. The layout tests run no frames: they set sizes on a box and ask the element, and in
 * part LayoutUtility, for the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogueScreenRig.h"
#include "dialogue/samples/LayoutElementWithMaxValues.h"
#include "game/GameTypes.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/LayoutUtility.h"

using namespace COLLOQUY;
using dialogue_test::DialogueScreenRig;
using dialogue_test::TemplateClicks;

namespace {

// GoogleTest constructs a new fixture for each test, so the rig's world and assets folder start
// afresh and its constructor sets the static TemplateClicks::count back to 0.
class DialogueUIManagerTest : public ::testing::Test, public DialogueScreenRig {};

TEST_F(DialogueUIManagerTest, CreationPublishesTheScreenAndHidesThePortraits) {
    DialogueUIManager& ui = MakeScreen(true);
    // No frame has run yet, so publishing the instance and hiding the portraits must both happen
    // inside MakeScreen.
    EXPECT_EQ(DialogueUIManager::Instance().Get(), &ui);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
}

TEST_F(DialogueUIManagerTest, TextBoxShowsPrefixThenLineEveryFrame) {
    DialogueUIManager& ui = MakeScreen(true);
    ui.fullText = "Hello.";
    Frames();
    EXPECT_EQ(textBox->GetText(), "Hello.");
    // ResetText replaces the prefix and leaves fullText alone, so "Hello." is still there on the
    // next frame.
    ui.ResetText("<color=#CCCCCC>Vera: </color>");
    EXPECT_EQ(ui.prefixText, "<color=#CCCCCC>Vera: </color>");
    Frames();
    EXPECT_EQ(textBox->GetText(), "<color=#CCCCCC>Vera: </color>Hello.");
    EXPECT_EQ(textBox->PlainText(), "Vera: Hello.");
    // Written over every frame, whatever else set the label.
    textBox->SetText("something else");
    Frames();
    EXPECT_EQ(textBox->GetText(), "<color=#CCCCCC>Vera: </color>Hello.");
}

TEST_F(DialogueUIManagerTest, ButtonsInListOrderEachCallingOnlyItsOwnAction) {
    DialogueUIManager& ui = MakeScreen(true);
    std::vector<int> calls;
    // Labels and actions pair up by index: pressing answer 2 and then answer 0 must give {3, 1}.
    ui.SetButtons(
        {"One", "Two", "Three"},
        {[&] { calls.push_back(1); }, [&] { calls.push_back(2); }, [&] { calls.push_back(3); }},
        false);
    EXPECT_EQ(AnswerLabels(), (std::vector<std::string>{"One", "Two", "Three"}));
    // The template is saved inactive, so SetButtons has to switch each clone on. ActiveInHierarchy
    // also depends on the parents, hence the shown canvas.
    for (SceneObject* answer : Answers()) EXPECT_TRUE(answer->ActiveInHierarchy());
    PressAnswer(2);
    PressAnswer(0);
    EXPECT_EQ(calls, (std::vector<int>{3, 1}));
    EXPECT_EQ(TemplateClicks::count, 0);
}

TEST_F(DialogueUIManagerTest, TheTemplatesOwnClickListenerNeverFires) {
    // The template's wiring works on a plain clone, so its absence below is the screen's doing.
    SceneObject* plain =
        Clone(Assets::Load<Template>("Answer"), Vector3Zero(), Quaternion(1, 0, 0, 0));
    ASSERT_NE(plain, nullptr);
    // The clone starts inactive like its template.
    plain->SetActive(true);
    plain->GetComponent<Button>()->Press();
    ASSERT_EQ(TemplateClicks::count, 1);

    DialogueUIManager& ui = MakeScreen(true);
    int mine = 0;
    ui.SetButtons({"Only"}, {[&] { ++mine; }}, false);
    PressAnswer(0);
    EXPECT_EQ(mine, 1);
    // The count stays at the 1 left by the plain clone; 2 would mean the template's listener had
    // survived on the screen's button.
    EXPECT_EQ(TemplateClicks::count, 1);
}

TEST_F(DialogueUIManagerTest, TwoCallsInOneFrameLeaveOnlyTheSecondSet) {
    DialogueUIManager& ui = MakeScreen(true);
    ui.SetButtons({"Old"}, {[] {}}, false);
    Frames();
    ui.SetButtons({"A", "B"}, {[] {}, [] {}}, false);
    ui.SetButtons({"C"}, {[] {}}, false);
    Frames();
    // ChildCount includes children still being destroyed, which Answers filters out, so 1 proves
    // that "Old", "A" and "B" are really gone.
    EXPECT_EQ(ChildCount(), 1u);
    EXPECT_EQ(AnswerLabels(), (std::vector<std::string>{"C"}));
}

TEST_F(DialogueUIManagerTest, EmptyListClearsTheAnswersAndOnlySetsTheSlider) {
    DialogueUIManager& ui = MakeScreen(true);
    ui.SetButtons({"A", "B"}, {[] {}, [] {}}, false);
    EXPECT_FALSE(slider->GetObject().ActiveSelf());
    // The last argument alone decides whether the slider shows, even with no answers.
    ui.SetButtons({}, {}, true);
    Frames();
    EXPECT_EQ(ChildCount(), 0u);
    EXPECT_TRUE(slider->GetObject().ActiveSelf());
    ui.SetButtons({}, {}, false);
    EXPECT_FALSE(slider->GetObject().ActiveSelf());
}

// A layout source standing for content that wants a given size, as a label would.
class Wants : public Component, public LayoutSource {
public:
    float width = -1.0f;
    float height = -1.0f;
    float PreferredWidth() const override { return width; }
    float PreferredHeight() const override { return height; }
};

class LayoutElementWithMaxValuesTest : public ::testing::Test {
protected:
    LayoutElementWithMaxValuesTest() { RegisterGameTypes(); }
    // The capping element before or after the content on the object.
    LayoutElementWithMaxValues& Make(bool elementFirst) {
        // Every call makes another box and repoints rect and content at it, so values set on an
        // earlier box don't carry over.
        SceneObject& o = world.CreateObject("Box");
        rect = &o.AddComponent<RectTransform>();
        if (!elementFirst) content = &o.AddComponent<Wants>();
        auto& element = o.AddComponent<LayoutElementWithMaxValues>();
        if (elementFirst) content = &o.AddComponent<Wants>();
        return element;
    }
    World world;
    RectTransform* rect = nullptr;
    Wants* content = nullptr;
};

TEST_F(LayoutElementWithMaxValuesTest, CapsWhatTheContentWants) {
    for (bool elementFirst : {false, true}) {
        SCOPED_TRACE(elementFirst ? "element first" : "content first");
        auto& element = Make(elementFirst);
        element.useMaxHeight = true;
        element.maxHeight = 200.0f;
        // The element's own 50 must not win while there is content to measure: 350 is cut to 200,
        // and 120 passes unchanged.
        element.SetPreferredHeight(50.0f);
        content->height = 350.0f;
        EXPECT_FLOAT_EQ(element.PreferredHeight(), 200.0f);
        // The element's own priority (1) outranks the content's, so layout hears the capped value.
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rect), 200.0f);
        // Read again with no frame in between, so the element has to follow the content's current
        // height.
        content->height = 120.0f;
        EXPECT_FLOAT_EQ(element.PreferredHeight(), 120.0f);
        EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rect), 120.0f);
        EXPECT_EQ(element.LayoutPriority(), 1);

        element.useMaxWidth = true;
        element.maxWidth = 300.0f;
        content->width = 500.0f;
        EXPECT_FLOAT_EQ(element.PreferredWidth(), 300.0f);
    }
}

TEST_F(LayoutElementWithMaxValuesTest, WithoutACapItReportsItsOwnSize) {
    auto& element = Make(false);
    element.SetPreferredHeight(80.0f);
    // useMaxHeight is left untouched, so the limit of 10 is ignored, and so is the content's 350:
    // the answer is the element's own 80.
    element.maxHeight = 10.0f;
    content->height = 350.0f;
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 80.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(*rect), 80.0f);
}

TEST_F(LayoutElementWithMaxValuesTest, MeasuringWithoutOtherSourcesFallsBackOnItsOwnSize) {
    SceneObject& o = world.CreateObject("Alone");
    o.AddComponent<RectTransform>();
    auto& element = o.AddComponent<LayoutElementWithMaxValues>();
    element.useMaxHeight = true;
    element.maxHeight = 200.0f;
    // With no content to measure, its own size goes through the same cap: 260 becomes 200, while
    // 90 stays 90.
    element.SetPreferredHeight(260.0f);
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 200.0f);
    element.SetPreferredHeight(90.0f);
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 90.0f);
}

}  // namespace
