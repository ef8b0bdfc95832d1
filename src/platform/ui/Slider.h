#pragma once

#include <array>

#include "platform/core/Ref.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

// A value between a minimum and a maximum, set by dragging along the slider or by code. Every
// change of the value raises onValueChanged with the new value - a change made by code too,
// unless made without notifying; setting the value it already has changes nothing and raises
// nothing. Values are held within the range (and rounded, halves to even, with wholeNumbers).
// The fill rectangle stretches and the handle moves with the value.
class Slider : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ValueEvent<float> onValueChanged;

    static void Reflect(Reflector<Slider>& r);

    float Value() const { return value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Where the value lies in the range, 0 … 1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    bool WholeNumbers() const { return wholeNumbers; }
    // Changing the range or rounding holds the value in it again, notifying as a change.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void OnCreate() override;

private:
    void Set(float v, bool notify);
    float Held(float v) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();
    int Axis() const;
    bool Reversed() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};
