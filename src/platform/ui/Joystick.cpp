/*
 * Turns a finger, a device or a scripted value into one deflection, measured in radii of the
 * background circle. All three go through Deflect, which applies the axes, the dead zone and the
 * unit circle and then moves the handle; snapping is applied only when Horizontal or Vertical is
 * read. The held flag gives a finger or a script precedence over devices, which Tick polls.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Vector.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/ui/RectTransform.h"

void Joystick::Reflect(Reflector<Joystick>& r) {
    r.Field("mode", &Joystick::mode)
        .Field("axisOptions", &Joystick::axisOptions)
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone)
        .Field("moveThreshold", &Joystick::moveThreshold)
        .Field("snapX", &Joystick::snapX)
        .Field("snapY", &Joystick::snapY)
        .Field("background", &Joystick::background)
        .Field("handle", &Joystick::handle)
        .Field("followsDevices", &Joystick::followsDevices);
}

void Joystick::Tick() {
    if (held || !followsDevices) return;
    const Vector2 push = Input::MoveStick();
    // Let go once the device does, without overriding a stick set by code meanwhile.
    if (push == Vector2(0.0f) && !pushedByDevice) return;
    // When the device comes to rest, this clears the flag and the zero push below recentres the
    // stick once; later ticks return early.
    pushedByDevice = push != Vector2(0.0f);
    Deflect(push);
}

RectTransform* Joystick::Background() const {
    if (RectTransform* b = background.Get()) return b;
    return GetObject().GetComponent<RectTransform>();
}

Vector2 Joystick::Radius() const {
    const RectTransform* b = Background();
    return b ? b->GetRect().size * 0.5f : Vector2(0.0f);
}

float Joystick::Horizontal() const {
    return snapX ? Snap(input.x, true) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? Snap(input.y, false) : input.y;
}

float Joystick::Snap(float value, bool horizontal) const {
    if (value == 0.0f) return 0.0f;
    const float sign = value > 0.0f ? 1.0f : -1.0f;
    if (axisOptions != JoystickAxes::Both) return sign;
    // The angle from straight up tells which of the eight directions the deflection is nearest.
    const float angle = Angle(Vector3(input, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    // The angle ignores left and right, so the side comes from sign. A deflection of (0.3, 0.9) is
    // about 18 degrees from up and gives 0 across and 1 up; (0.6, 0.6) is at 45 degrees and gives
    // 1 on both.
    if (horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.0f : sign;
    return (angle > 67.5f && angle < 112.5f) ? 0.0f : sign;
}

void Joystick::Deflect(Vector2 offset) {
    if (axisOptions == JoystickAxes::Horizontal) offset.y = 0.0f;
    if (axisOptions == JoystickAxes::Vertical) offset.x = 0.0f;
    // Measured after the unused axis is dropped, so (3, 4) becomes (0.6, 0.8) with both axes but
    // (1, 0) with the horizontal one alone.
    const float length = glm::length(offset);
    if (length <= deadZone || length == 0.0f) {
        input = Vector2(0.0f);
    } else {
        input = length > 1.0f ? offset / length : offset;
    }
    MoveHandle();
}

void Joystick::MoveHandle() {
    if (RectTransform* h = handle.Get()) h->anchoredPosition = input * Radius() * handleRange;
}

void Joystick::SetScriptedInput(Vector2 deflection) {
    // Marks the stick as held so that Tick does not replace the scripted deflection with the
    // device's.
    held = deflection != Vector2(0.0f);
    Deflect(deflection);
}

void Joystick::OnPointerDown(const PointerEvent& e) {
    held = true;
    pushedByDevice = false;
    RectTransform* b = Background();
    if (b && mode != JoystickMode::Fixed) {
        // Centre the circle under the finger.
        b->anchoredPosition += b->ScreenToCanvas(e.position) - b->GetRect().Center();
    }
    // The press counts as a first drag, so a Fixed stick deflects at once towards the finger.
    OnDrag(e);
}

void Joystick::OnDrag(const PointerEvent& e) {
    RectTransform* b = Background();
    if (!b) return;
    const Vector2 radius = Radius();
    // An empty rectangle would make the division below divide by zero.
    if (radius.x <= 0.0f || radius.y <= 0.0f) return;
    const Vector2 offset = (b->ScreenToCanvas(e.position) - b->GetRect().Center()) / radius;
    const float length = glm::length(offset);
    if (mode == JoystickMode::Dynamic && length > moveThreshold) {
        // Drag the circle along so that the finger stays moveThreshold radii from its centre.
        b->anchoredPosition += offset / length * (length - moveThreshold) * radius;
    }
    Deflect(offset);
}

void Joystick::OnPointerUp(const PointerEvent&) {
    held = false;
    Deflect(Vector2(0.0f));
}

void Joystick::OnDisable() {
    held = false;
    pushedByDevice = false;
    input = Vector2(0.0f);
    MoveHandle();
}
