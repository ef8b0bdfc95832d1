/*
 * Sums the drags of the pointer that pressed last and publishes the sum once per frame through
 * EndInputFrame.
 */
#include "platform/ui/TouchField.h"

#include "platform/scene/Reflector.h"
#include "platform/ui/UiSystem.h"

void TouchField::Reflect(Reflector<TouchField>&) {}

void TouchField::OnPointerDown(const PointerEvent& e) {
    pressed = true;
    pointerId = e.pointerId;
}

void TouchField::OnDrag(const PointerEvent& e) {
    // The mouse pointer's id is -1, the same as an idle field's, so the id alone does not prove
    // that a press is held.
    if (pressed && e.pointerId == pointerId) pending += e.delta;
}

void TouchField::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointerId) return;
    pressed = false;
    pointerId = -1;
}

void TouchField::EndInputFrame() {
    touchDist = pending;
    pending = Vector2(0.0f);
}

void TouchField::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->TouchFields().Add(*this);
}

void TouchField::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->TouchFields().Remove(*this);
    pressed = false;
    pointerId = -1;
    pending = Vector2(0.0f);
    touchDist = Vector2(0.0f);
}
