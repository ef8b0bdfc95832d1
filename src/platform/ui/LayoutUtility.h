#pragma once

#include <functional>

class LayoutSource;
class RectTransform;

// What automatic layout reads off an object: the sizes its layout sources agree on (see
// LayoutSource). Sources on disabled components or inactive objects are not heard. Sizes of
// layout groups are those of the latest layout pass.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }

    // The value the sources on the rectangle's object agree on for one property, or
    // `defaultValue` when none says anything.
    static float GetLayoutProperty(const RectTransform& rect,
                                   const std::function<float(const LayoutSource&)>& property,
                                   float defaultValue);
};
