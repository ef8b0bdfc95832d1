#pragma once

#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

class Text;

// A line of text the player types. Clicking it gives it the keyboard focus (a press anywhere
// else takes the focus away); while focused it takes typed text, and Return submits it,
// raising onSubmit with the text. A change of the text raises onValueChanged - a change made
// by code too, unless made without notifying. The text label shows the text; a character limit
// above 0 cuts longer text (counting characters, not bytes).
class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    int characterLimit = 0;
    ValueEvent<std::string> onValueChanged;
    ValueEvent<std::string> onSubmit;

    static void Reflect(Reflector<InputField>& r);

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { Set(std::move(value), true); }
    void SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

    // Ends the edit as Return does: onSubmit runs with the text, and the field loses the focus.
    void Submit();

    void Focus();
    bool IsFocused() const;
    // The field that has the keyboard focus, or null.
    static InputField* Focused();
    static void ClearFocus();

    // Typing while focused: text at the end, or the last character removed.
    void Append(std::string_view typed);
    void Backspace();

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);

    std::string text;
};
