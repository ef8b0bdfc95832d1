/*
 * Answers what size an object wants by asking the layout sources among its components. The min,
 * preferred and flexible queries each pick the getter for the axis and leave the choice between
 * sources to GetLayoutProperty, with 0 when none answers. Nothing is stored, so each call walks
 * the components again.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RectTransform.h"

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const LayoutSource&)>& property,
                                       float defaultValue) {
    float value = defaultValue;
    int bestPriority = INT_MIN;
    for (const auto& component : rect.GetObject().Components()) {
        const auto* source = dynamic_cast<const LayoutSource*>(component.get());
        if (!source || !component->IsActiveAndEnabled()) continue;
        const int priority = source->LayoutPriority();
        if (priority < bestPriority) continue;
        const float v = property(*source);
        // Skipped before bestPriority is raised, so a silent source can't shut out lower
        // priorities. With 50 at priority 0 and 30 at priority 1 the result is 30, but if the
        // latter says -1 the 50 stands.
        if (v < 0.0f) continue;
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const LayoutSource& s) { return axis == 0 ? s.MinWidth() : s.MinHeight(); },
        0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = GetLayoutProperty(
        rect,
        [axis](const LayoutSource& s) {
            return axis == 0 ? s.PreferredWidth() : s.PreferredHeight();
        },
        0.0f);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(
        rect,
        [axis](const LayoutSource& s) {
            return axis == 0 ? s.FlexibleWidth() : s.FlexibleHeight();
        },
        0.0f);
}
