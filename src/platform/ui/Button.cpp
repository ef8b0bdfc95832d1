/*
 * Presses are counted and clicks raise onClick only while the button is interactable.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Reflector.h"

void Button::Reflect(Reflector<Button>& r) {
    r.Field("onClick", &Button::onClick).Method("Press", &Button::Press);
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) ++pressed;
}

void Button::OnPointerUp(const PointerEvent&) {
    // A press that was ignored, or cleared by OnDisable, may still be released.
    if (pressed > 0) --pressed;
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}
