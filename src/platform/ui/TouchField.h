#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

template <class T>
class Reflector;

// An area that reports a drag across it: whether a press that began in it is held, and how far
// that press moved during this frame's input (screen pixels), for looking around by dragging.
class TouchField : public Component, public PointerHandler {
public:
    static void Reflect(Reflector<TouchField>& r);

    bool IsPressed() const { return pressed; }
    int PointerId() const { return pointerId; }
    Vector2 TouchDist() const { return touchDist; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

    // Called by the UI system once a frame's input is routed: this frame's drag becomes the
    // reported one.
    void EndInputFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pressed = false;
    int pointerId = -1;
    Vector2 pending{0.0f};
    Vector2 touchDist{0.0f};
};
