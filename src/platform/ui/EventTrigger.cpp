/*
 * Counts the presses held on the widget, so each counted release raises onPointerUp and a release
 * after disabling, when the count is 0, raises nothing.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/scene/Reflector.h"

void EventTrigger::Reflect(Reflector<EventTrigger>& r) {
    r.Field("onPointerDown", &EventTrigger::onPointerDown)
        .Field("onPointerUp", &EventTrigger::onPointerUp);
}

void EventTrigger::OnPointerDown(const PointerEvent&) {
    if (!IsActiveAndEnabled()) return;
    ++held;
    onPointerDown.Invoke();
}

void EventTrigger::OnPointerUp(const PointerEvent&) {
    if (held == 0) return;
    --held;
    onPointerUp.Invoke();
}

void EventTrigger::OnDisable() {
    if (held == 0) return;
    held = 0;
    // Raised once, however many presses were held.
    onPointerUp.Invoke();
}
