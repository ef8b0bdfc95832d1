#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

class RectTransform;
template <class T>
class Reflector;

// A widget the player works: a button, slider, dropdown or input field. A widget that is not
// interactable still takes the presses that land on it (nothing below reacts) but does nothing.
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    static void Reflect(Reflector<Selectable>& r);

    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    RectTransform* GetRectTransform() const;

protected:
    Selectable() = default;
};
