#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

class RectTransform;
template <class T>
class Reflector;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// A widget the player works: a button, slider, dropdown or input field. A widget that is not
// interactable still takes the presses that land on it (nothing below reacts) but does nothing.
//
// The widget's own image is tinted by its state (multiplied channel by channel and held to
// 0 … 1): highlighted while the pointer is over it or the gamepad has chosen it, pressed while a
// press that began on it is held, disabled while it is not interactable.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{1.3f, 1.3f, 1.3f, 1.0f};
    Color pressedColor{0.65f, 0.65f, 0.65f, 1.0f};
    Color disabledColor{0.7f, 0.7f, 0.7f, 0.45f};

    static void Reflect(Reflector<Selectable>& r);

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    RectTransform* GetRectTransform() const;
    // The tint of `state`.
    Color Tint(SelectionState state) const;

protected:
    Selectable() = default;
    // Widgets that override these call them: the UI system serves only the widgets listed.
    void OnEnable() override;
    void OnDisable() override;
};
