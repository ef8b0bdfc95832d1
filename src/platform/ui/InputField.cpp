/*
 * Edits a line of UTF-8 text and tracks which field has the keyboard focus. Typing, backspace and
 * SetText all pass through Set, which cuts to the limit, updates the label and then notifies. The
 * focus is one slot shared by all fields, so focusing one takes it from another.
 */
#include "platform/ui/InputField.h"

#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/Text.h"

namespace {
Ref<InputField>& FocusSlot() {
    static Ref<InputField> focused;
    return focused;
}

// The byte length of the first `limit` UTF-8 characters of s.
size_t PrefixOfCharacters(const std::string& s, int limit) {
    // Counts lead bytes and stops at the one that would exceed the limit, so a character is never
    // split. For "aéb" (bytes 61 C3 A9 62) and limit 2 it returns 3.
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continuation byte
        if (count == limit) return i;
        ++count;
    }
    return s.size();
}
}  // namespace

void InputField::Reflect(Reflector<InputField>& r) {
    r.Field("text", &InputField::text)
        .Field("textComponent", &InputField::textComponent)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onSubmit", &InputField::onSubmit)
        .Method("SetText", &InputField::SetText)
        .Method("Submit", &InputField::Submit);
}

void InputField::OnCreate() {
    if (characterLimit > 0) text.resize(PrefixOfCharacters(text, characterLimit));
    if (Text* label = textComponent.Get()) label->SetText(text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (IsFocused()) ClearFocus();
}

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) value.resize(PrefixOfCharacters(value, characterLimit));
    // Compared after the cut, so typing at the end of a full field raises nothing.
    if (value == text) return;
    text = std::move(value);
    if (Text* label = textComponent.Get()) label->SetText(text);
    if (notify) onValueChanged.Invoke(text);
}

void InputField::Submit() {
    // The focus goes first, so a handler of onSubmit may focus a field and have it stay focused.
    if (IsFocused()) ClearFocus();
    onSubmit.Invoke(text);
}

void InputField::Focus() {
    if (IsInteractable()) FocusSlot() = this;
}

bool InputField::IsFocused() const {
    return FocusSlot().Get() == this;
}

InputField* InputField::Focused() {
    return FocusSlot().Get();
}

void InputField::ClearFocus() {
    FocusSlot() = nullptr;
}

void InputField::Append(std::string_view typed) {
    SetText(text + std::string(typed));
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a two-byte "é" goes whole.
    size_t cut = text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    SetText(text.substr(0, cut));
}

void InputField::OnPointerClick(const PointerEvent&) {
    Focus();
}
