#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/PointerHandler.h"

template <class T>
class Reflector;

// A widget for buttons that are held: onPointerDown when a press begins on it, onPointerUp when
// that press ends (or is cancelled) wherever it is by then. A press still held when the widget is
// hidden or disabled ends there too, so what it holds down is never left held. Needs a
// raycast-target graphic on its object to be pressed.
class EventTrigger : public Component, public PointerHandler {
public:
    SceneEvent onPointerDown;
    SceneEvent onPointerUp;

    static void Reflect(Reflector<EventTrigger>& r);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    bool IsHeld() const { return held > 0; }

protected:
    void OnDisable() override;

private:
    int held = 0;
};
