/*
 * Holds the chosen index, the open flag and the gamepad's mark, and works out where the open list
 * lies. A choice by press, gamepad or code ends in Set, which clamps it, refreshes the caption and
 * then notifies if asked. While enabled, the dropdown is registered with the current UiSystem;
 * disabling it also closes the list.
 */
#include "platform/ui/Dropdown.h"

#include "platform/math/Mathf.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

void Dropdown::Reflect(Reflector<Dropdown>& r) {
    r.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Field("onOpened", &Dropdown::onOpened)
        .Method("SetValue", &Dropdown::SetValue)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

void Dropdown::OnCreate() {
    // An index out of range is pulled in without raising onValueChanged: with three options, 7
    // becomes 2. The empty case is apart because the upper bound would be -1.
    value = options.empty() ? 0 : Clamp(value, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    if (UiSystem* ui = UiSystem::Current()) ui->Dropdowns().Add(*this);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    if (UiSystem* ui = UiSystem::Current()) ui->Dropdowns().Remove(*this);
    open = false;
}

void Dropdown::Set(int v, bool notify) {
    if (options.empty()) return;
    const int held = Clamp(v, 0, static_cast<int>(options.size()) - 1);
    // Compared after clamping, so with three options and index 2 chosen, a call with 9 raises
    // nothing.
    if (held == value) return;
    value = held;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value);
}

void Dropdown::Show() {
    if (!IsInteractable() || open) return;
    // Set before the event, so a handler sees the list open and a nested Show returns at once.
    open = true;
    highlighted = value;
    onOpened.Invoke();
}

void Dropdown::MoveHighlight(int step) {
    if (!open || options.empty()) return;
    highlighted = Clamp(highlighted + step, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::PickHighlighted() {
    if (!open) return;
    Hide();
    SetValue(highlighted);
}

void Dropdown::Hide() {
    open = false;
}

void Dropdown::ClearOptions() {
    options.clear();
    value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    caption->SetText(value >= 0 && value < static_cast<int>(options.size())
                         ? options[static_cast<size_t>(value)]
                         : "");
}

// Tests whether the last option's lower edge stays on the canvas. With the dropdown's lower edge
// at 100, items 30 high and the canvas bottom at 0, three options end at 10 and fit; four would
// end at -20, so the list goes above.
bool Dropdown::ListBelow() const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return true;
    const Rect own = rect->GetRect();
    const float h = itemHeight > 0.0f ? itemHeight : own.size.y;
    const float bottom = own.min.y - h * static_cast<float>(options.size());
    const Canvas* canvas = rect->RootCanvas();
    return bottom >= (canvas ? canvas->CanvasRect().min.y : 0.0f);
}

Rect Dropdown::ItemRect(int index) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return Rect{};
    const Rect own = rect->GetRect();
    const float h = itemHeight > 0.0f ? itemHeight : own.size.y;
    const float i = static_cast<float>(index);
    const float n = static_cast<float>(options.size());
    // Option 0 is the topmost either way. Above a box from 100 to 130, four options of height 30
    // start at 220, 190, 160 and 130, the last resting on the box.
    const float y = ListBelow() ? own.min.y - (i + 1.0f) * h : own.Max().y + (n - 1.0f - i) * h;
    return Rect{Vector2(own.min.x, y), Vector2(own.size.x, h)};
}

int Dropdown::ItemAt(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    if (!open || !rect) return -1;
    const Vector2 p = rect->ScreenToCanvas(screenPoint);
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (ItemRect(i).Contains(p)) return i;
    return -1;
}

void Dropdown::PressWhileOpen(Vector2 screenPoint) {
    // Looked up before Hide, because ItemAt finds nothing in a closed list.
    const int picked = ItemAt(screenPoint);
    Hide();
    if (picked >= 0) SetValue(picked);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (open)
        Hide();
    else
        Show();
}
