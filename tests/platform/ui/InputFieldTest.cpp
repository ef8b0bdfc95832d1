/*
 * Checks how a text field gains and loses the focus, takes typed text and reports its changes.
 * Text is handed to the UI system and reaches the field only while it has the focus, so a field
 * must be pressed before typing has an effect. Listeners record changes and submits in one
 * journal, which shows their order.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputField& MakeField() {
        SceneObject& canvas = MakeCanvas();
        InputField& f = MakeWidget<InputField>(canvas, "Code", {0, 0}, {300, 40});
        f.textComponent = &MakeRect(f.GetObject(), "Text", {0, 0}, {300, 40}).AddComponent<Text>();
        f.onValueChanged.AddListener(
            [this](const std::string& t) { journal.push_back("changed " + t); });
        f.onSubmit.AddListener([this](const std::string& t) { journal.push_back("submit " + t); });
        return f;
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(InputFieldTest, ClickTypeAndReturn) {
    UseInput();
    InputField& field = MakeField();
    ui->TypeText("x");  // nothing has the focus yet
    input.TouchBegin(0, {100, 20});
    input.TouchEnd(0);
    InputFrame();
    InputFrame();
    EXPECT_TRUE(field.IsFocused());
    // Each TypeText call is one change however many characters it brings, so the journal gets two
    // entries for these nine letters.
    ui->TypeText("Quilt");
    ui->TypeText("maze");
    ui->Backspace();
    input.KeyDown(Key::Return);
    InputFrame();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(field.textComponent->GetText(), "Quiltmaz");
    EXPECT_EQ(journal, (std::vector<std::string>{"changed Quilt", "changed Quiltmaze",
                                                 "changed Quiltmaz", "submit Quiltmaz"}));
}

TEST_F(InputFieldTest, PressElsewhereTakesTheFocusAway) {
    InputField& field = MakeField();
    ui->PointerDown(0, {10, 10});
    ui->PointerUp(0, {10, 10});
    EXPECT_TRUE(field.IsFocused());
    ui->PointerDown(0, {1000, 1000});
    ui->PointerUp(0, {1000, 1000});
    EXPECT_FALSE(field.IsFocused());
    ui->TypeText("lost");
    EXPECT_EQ(field.GetText(), "");
}

TEST_F(InputFieldTest, CharacterLimitAndBackspaceCountCharactersNotBytes) {
    InputField& field = MakeField();
    field.characterLimit = 4;
    // In UTF-8 each of these Cyrillic letters takes two bytes, so the four that are kept are eight
    // bytes. A limit on bytes would stop at two letters, and a backspace of one byte would leave
    // half a letter.
    field.SetText("шалаш!");
    EXPECT_EQ(field.GetText(), "шала");
    field.Backspace();
    EXPECT_EQ(field.GetText(), "шал");
    field.SetTextWithoutNotify("");
    EXPECT_EQ(journal, (std::vector<std::string>{"changed шала", "changed шал"}));
}
