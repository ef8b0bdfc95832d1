/*
 * Reports a preferred size that follows the object's other layout sources but stops at a maximum.
 * With a cap on, the width and height getters go through Capped, which has LayoutUtility measure
 * the same object and so can come back into this element. A mutable flag, shared with
 * LayoutPriority, marks that inner pass and ends the recursion. The layout key is built from the
 * plain settings and never starts a measurement.
 */
#include "dialogue/samples/LayoutElementWithMaxValues.h"

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace COLLOQUY {

int LayoutElementWithMaxValues::LayoutPriority() const {
    return ignoreOnGettingPreferedSize ? -1 : LayoutElement::LayoutPriority();
}

float LayoutElementWithMaxValues::PreferredWidth() const {
    return useMaxWidth ? Capped(0, maxWidth) : LayoutElement::PreferredWidth();
}

float LayoutElementWithMaxValues::PreferredHeight() const {
    return useMaxHeight ? Capped(1, maxHeight) : LayoutElement::PreferredHeight();
}

float LayoutElementWithMaxValues::Capped(int axis, float cap) const {
    // The measurement asks every source on the object, this one too when it comes first; then it
    // answers with its own setting, heard only when no other source says anything.
    if (ignoreOnGettingPreferedSize)
        return axis == 0 ? LayoutElement::PreferredWidth() : LayoutElement::PreferredHeight();
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect)
        return axis == 0 ? LayoutElement::PreferredWidth() : LayoutElement::PreferredHeight();
    const bool saved = ignoreOnGettingPreferedSize;
    // This must be set before measuring, since a nested PreferredWidth or PreferredHeight call
    // would otherwise start another measurement without end.
    ignoreOnGettingPreferedSize = true;
    const float measured = LayoutUtility::GetPreferredSize(*rect, axis);
    // Restoring the flag gives the element its normal priority again, so the layout hears the
    // capped size.
    ignoreOnGettingPreferedSize = saved;
    // With a cap of 300, a measured 420 becomes 300 and a measured 180 stays 180.
    return measured > cap ? cap : measured;
}

void LayoutElementWithMaxValues::AppendLayoutKey(LayoutKey& key) const {
    for (float v : {LayoutElement::MinWidth(), LayoutElement::PreferredWidth(),
                    LayoutElement::FlexibleWidth(), LayoutElement::MinHeight(),
                    LayoutElement::PreferredHeight(), LayoutElement::FlexibleHeight()})
        key.Add(v);
    key.Add(LayoutElement::LayoutPriority());
    key.Add(maxHeight);
    key.Add(maxWidth);
    key.Add(useMaxWidth);
    key.Add(useMaxHeight);
}

void LayoutElementWithMaxValues::Reflect(Reflector<LayoutElementWithMaxValues>& r) {
    r.Field("maxHeight", &LayoutElementWithMaxValues::maxHeight)
        .Field("maxWidth", &LayoutElementWithMaxValues::maxWidth)
        .Field("useMaxWidth", &LayoutElementWithMaxValues::useMaxWidth)
        .Field("useMaxHeight", &LayoutElementWithMaxValues::useMaxHeight);
}

}  // namespace COLLOQUY
