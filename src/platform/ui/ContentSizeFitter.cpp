/*
 * Resizes the object's rectangle, one axis per call, to the minimum or preferred size that
 * LayoutUtility reports. Enabling and disabling mark the surrounding canvas's layout as changed.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

void ContentSizeFitter::Reflect(Reflector<ContentSizeFitter>& r) {
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rect = GetObject().GetComponent<RectTransform>();
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // Without a rectangle or a fit on this axis the size is left alone, so one axis can be fitted
    // while the other stays as set.
    if (!rect || fit == FitMode::Unconstrained) return;
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() {
    CanvasLayout::MarkChangedAround(*this);
}

void ContentSizeFitter::OnDisable() {
    CanvasLayout::MarkChangedAround(*this);
}
