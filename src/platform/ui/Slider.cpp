/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and the handle. Changes
 * from code and from the pointer meet in Set, which holds the value, drops it if nothing changed,
 * moves the visuals and then notifies. Direction matters only where the value meets the screen:
 * UpdateVisuals and SetFromPointer flip the fraction, while the stored value is never flipped.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/math/Mathf.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/RectTransform.h"

void Slider::Reflect(Reflector<Slider>& r) {
    r.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("SetValue", &Slider::SetValue);
}

// Writes the value directly and not through Set, so creating a slider raises no event.
void Slider::OnCreate() {
    // The scene's value is taken as it is, then held in the scene's range.
    value = Held(value);
    UpdateVisuals();
}

float Slider::Held(float v) const {
    // The bounds are sorted first, so a range given as 10 to 0 still clamps between 0 and 10.
    v = Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = static_cast<float>(RoundHalfToEven(v));
    return v;
}

void Slider::Set(float v, bool notify) {
    const float held = Held(v);
    // Compares after holding, so dragging on past the end of the track raises nothing more.
    if (held == value) return;
    value = held;
    UpdateVisuals();
    // Comes last, so a listener finds the new value and the moved visuals in place.
    if (notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (minValue == maxValue) return 0.0f;
    return InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) {
    // In a range of 10 to 20, 0.25 gives 12.5, which wholeNumbers then rounds to 12.
    SetValue(minValue + (maxValue - minValue) * Clamp01(t));
}

void Slider::SetMinValue(float v) {
    minValue = v;
    Set(value, true);
    // Needed even if Set found no change, because the fraction moves with the range: a value of 5
    // under a maximum of 10 goes from 0.5 to 0 when the minimum rises from 0 to 5.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers = v;
    Set(value, true);
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft
               ? 0
               : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1.
        fill->anchorMin[axis] = Reversed() ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = Reversed() ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The handle (or the fill) moves within its parent's rectangle, so that is the track.
    const RectTransform* track = nullptr;
    if (const RectTransform* handle = handleRect.Get()) track = handle->ParentRectTransform();
    if (!track)
        if (const RectTransform* fill = fillRect.Get()) track = fill->ParentRectTransform();
    if (!track) track = GetRectTransform();
    if (!track) return;
    const Rect area = track->GetRect();
    const int axis = Axis();
    // A track with no length would make the division below meaningless.
    if (area.size[axis] <= 0.0f) return;
    const float t =
        Clamp01((track->ScreenToCanvas(screenPoint)[axis] - area.min[axis]) / area.size[axis]);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}
