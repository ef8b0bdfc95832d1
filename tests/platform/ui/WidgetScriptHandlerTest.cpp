/*
 * Checks how script commands reach widgets that are built in code and addressed by their path in
 * the scene. The fixture's listeners write each event into one journal, so a test can compare what
 * fired and in what order. Commands are called directly on the handler, or come from a parsed
 * input script that a player steps through frame by frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/WidgetScriptHandler.h"
#include "support/LogCapture.h"

namespace {

// Canvas/Menu holds one widget of each kind.
class WidgetScriptHandlerTest : public UiFixture {
protected:
    // All the widgets share one small rectangle, which is enough because commands find them by
    // path and not by position.
    WidgetScriptHandlerTest() {
        SceneObject& canvas = MakeCanvas();
        menu = &MakeRect(canvas, "Menu", {0, 0}, {1920, 1080});
        button = &MakeWidget<Button>(*menu, "Go", {0, 0}, {10, 10});
        button->onClick.AddListener([this] { journal.push_back("click"); });
        slider = &MakeWidget<Slider>(*menu, "Volume", {0, 0}, {10, 10});
        // std::to_string writes a float with six decimals, so 0.5 is logged as "slider 0.500000".
        slider->onValueChanged.AddListener(
            [this](float v) { journal.push_back("slider " + std::to_string(v)); });
        dropdown = &MakeWidget<Dropdown>(*menu, "Quality", {0, 0}, {10, 10});
        dropdown->options = {"Low", "High"};
        dropdown->onOpened.AddListener([this] { journal.push_back("opened"); });
        dropdown->onValueChanged.AddListener(
            [this](int v) { journal.push_back("pick " + std::to_string(v)); });
        field = &MakeWidget<InputField>(*menu, "Code", {0, 0}, {10, 10});
        field->onSubmit.AddListener(
            [this](const std::string& t) { journal.push_back("submit " + t); });
        // No listener is attached here, so the joystick never shows in the journal and tests read
        // its axis instead.
        joystick = &MakeWidget<Joystick>(*menu, "Stick", {0, 0}, {10, 10});
    }

    WidgetScriptHandler handler;
    // These point at objects that belong to `world`, so they are not deleted here.
    SceneObject* menu;
    Button* button;
    Slider* slider;
    Dropdown* dropdown;
    InputField* field;
    Joystick* joystick;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(WidgetScriptHandlerTest, WorksEachKindOfWidgetByPath) {
    EXPECT_TRUE(handler.Click("Canvas/Menu/Go"));
    EXPECT_TRUE(handler.SetSlider("Canvas/Menu/Volume", 0.5f));
    EXPECT_TRUE(handler.PickDropdown("Canvas/Menu/Quality", 1));
    EXPECT_TRUE(handler.Type("Canvas/Menu/Code", "QuiltMaze"));
    EXPECT_TRUE(handler.Submit("Canvas/Menu/Code"));
    EXPECT_TRUE(handler.SetJoystick("Canvas/Menu/Stick", 0.0f, -1.0f));
    // Picking an option opens the list first, hence "opened" before "pick 1". Typing alone leaves
    // no entry, since the field is only listened to for submits.
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "slider 0.500000", "opened", "pick 1",
                                                 "submit QuiltMaze"}));
    EXPECT_FALSE(dropdown->IsOpen());
    EXPECT_FLOAT_EQ(joystick->Vertical(), -1.0f);
}

TEST_F(WidgetScriptHandlerTest, FailsWhenThePathNamesNoSuchWidget) {
    using Call = std::function<bool(std::string_view)>;
    // The lambdas fill in the other arguments, so that every command can be tried with nothing but
    // a path.
    const std::vector<std::pair<const char*, Call>> calls{
        {"click", [this](std::string_view p) { return handler.Click(p); }},
        {"drag", [this](std::string_view p) { return handler.SetSlider(p, 1); }},
        {"pick", [this](std::string_view p) { return handler.PickDropdown(p, 0); }},
        {"type", [this](std::string_view p) { return handler.Type(p, "x"); }},
        {"submit", [this](std::string_view p) { return handler.Submit(p); }},
        {"joystick", [this](std::string_view p) { return handler.SetJoystick(p, 0, 0); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_FALSE(call("Canvas/Menu/Nothing")) << name;
        EXPECT_FALSE(call("Canvas/Menu")) << name;  // an object without the widget
    }
    EXPECT_FALSE(handler.Click("Canvas/Menu/Volume"));             // another kind of widget
    // The dropdown has two options, so 0 and 1 are valid and 2 is the first index past the end.
    EXPECT_FALSE(handler.PickDropdown("Canvas/Menu/Quality", 2));  // no such option
    button->SetEnabled(false);
    EXPECT_FALSE(handler.Click("Canvas/Menu/Go"));
    // Switching off the parent hides every widget below it, so this comes after the checks that
    // need an active menu.
    menu->SetActive(false);
    EXPECT_FALSE(handler.SetSlider("Canvas/Menu/Volume", 1));
    // A refused command must fire nothing; even the failed pick did not open the dropdown.
    EXPECT_TRUE(journal.empty());
}

// Unlike a disabled button, which makes Click return false, this one counts as found: the result
// is true, no event fires and a log line tells why.
TEST_F(WidgetScriptHandlerTest, WidgetThatIsNotInteractableIsFoundButNotWorked) {
    // Has to exist before the click, or the message would not be collected.
    LogCapture log;
    button->interactable = false;
    EXPECT_TRUE(handler.Click("Canvas/Menu/Go"));
    EXPECT_TRUE(journal.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'Canvas/Menu/Go' is not interactable"), std::string::npos);
}

TEST_F(WidgetScriptHandlerTest, PlaysAnInputScript) {
    // The number after @ is the frame of the command, so frame 0 has nothing to play. The second
    // argument is the name used in error messages.
    auto parsed = InputScript::Parse(
        "@1 click Canvas/Menu/Go\n@2 drag Canvas/Menu/Volume 0.25\n@3 click Canvas/Gone\n",
        "menu.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    ScriptPlayer player(std::move(*parsed.script));
    for (int frame = 0; frame < 3; ++frame) {
        // Commands are played before the frame runs, so that frame already sees their effect.
        EXPECT_TRUE(player.Play(frame, input, handler).Ok());
        InputFrame();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"click", "slider 0.250000"}));
    // rfind from position 0 matches only at the very start, so the error must open with the
    // script's name and 3, while the rest of its wording is left free.
    EXPECT_EQ(player.Play(3, input, handler).error.rfind("menu.txt:3:", 0), 0u);
}
