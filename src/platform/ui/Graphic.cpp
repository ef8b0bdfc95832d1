/*
 * Keeps each enabled graphic in the current UiSystem's list and marks the canvas layout around it
 * as changed whenever it comes or goes. Without a current UiSystem the list step is skipped, but
 * the layout is still marked.
 */
#include "platform/ui/Graphic.h"

#include "platform/graphics/ColorCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void Graphic::Reflect(Reflector<Graphic>& r) {
    r.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRectTransform() const {
    return GetObject().GetComponent<RectTransform>();
}

void Graphic::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Graphics().Add(*this);
    CanvasLayout::MarkChangedAround(*this);
}

void Graphic::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Graphics().Remove(*this);
    CanvasLayout::MarkChangedAround(*this);
}
