/*
 * Keeps the UI system's list of widgets in step with which ones are enabled, and turns a selection
 * state into a colour.
 */
#include "platform/ui/Selectable.h"

#include "platform/graphics/ColorCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void Selectable::Reflect(Reflector<Selectable>& r) {
    r.Field("interactable", &Selectable::interactable)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

// Normal leaves the switch for the shared return, so a value outside the enumeration gets
// normalColor too.
Color Selectable::Tint(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
        case SelectionState::Normal:
            break;
    }
    return normalColor;
}

RectTransform* Selectable::GetRectTransform() const {
    return GetObject().GetComponent<RectTransform>();
}

// Registration is skipped when there is no current UiSystem. OnDisable undoes this step, so an
// override must forward both calls to keep the list right.
void Selectable::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Selectables().Add(*this);
}

void Selectable::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Selectables().Remove(*this);
}
