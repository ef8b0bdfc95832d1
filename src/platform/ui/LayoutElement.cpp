/*
 * Exposes the element's sizes to reflection and marks the canvas layout around it when it is
 * enabled or disabled. The setters only store their value; LayoutPlan::AppendKey asks for the
 * ignore flag and the element's own key.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/scene/Reflector.h"
#include "platform/ui/CanvasLayout.h"

void LayoutElement::Reflect(Reflector<LayoutElement>& r) {
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

void LayoutElement::OnEnable() {
    CanvasLayout::MarkChangedAround(*this);
}

void LayoutElement::OnDisable() {
    CanvasLayout::MarkChangedAround(*this);
}
