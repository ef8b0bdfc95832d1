/*
 * Measures the children and then places them, one axis at a time. CalculateLayoutInput adds their
 * sizes up into totals[axis], which the size getters report and SetLayout reads back to divide the
 * group's actual room, so on each axis measuring has to come before placing. Both steps go through
 * LaidOutChildren and ChildSizes, which keeps them in agreement on which children count and how
 * big they want to be.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/RectTransform.h"

void LinearLayoutGroup::Reflect(Reflector<LinearLayoutGroup>& r) {
    r.Field("padding", &LinearLayoutGroup::padding)
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("childAlignment", &LinearLayoutGroup::childAlignment)
        .Field("childControlWidth", &LinearLayoutGroup::childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &LinearLayoutGroup::reverseArrangement);
}

std::vector<RectTransform*> LinearLayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (const Transform* t : GetTransform().Children()) {
        const SceneObject& child = t->GetObject();
        if (!child.ActiveInHierarchy() || child.IsBeingDestroyed()) continue;
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        const auto* element = child.GetComponent<LayoutElement>();
        if (element && element->IsActiveAndEnabled() && element->IgnoreLayout()) continue;
        out.push_back(rect);
    }
    // Reversed after filtering, so this changes only the order of placing; the sums and maxima of
    // CalculateLayoutInput come from the same children.
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

LinearLayoutGroup::Sizes LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes s;
    if (control) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child has no range to shrink or grow in: its minimum and preferred size
        // are both its sizeDelta, which is its full length once SetLayout has brought its anchors
        // together.
        s.min = child.sizeDelta[axis];
        s.preferred = s.min;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void LinearLayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True when the axis runs across the line: x for a column, y for a row. There the children
    // overlap in extent, so the largest counts instead of the sum.
    const bool across = IsVertical() != (axis == 1);
    Sizes total{pad, pad, 0.0f};
    const auto children = LaidOutChildren();
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop added a spacing after every child, the last one included, so one is taken back.
    // Heights 20 and 30 with spacing 5 and padding 10 in total give 10 + 25 + 35 - 5 = 65. Without
    // children only the padding remains.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    totals[axis] = total;
}

// Where content of the given length starts, measured from the left or top edge. The alignment
// factor decides how much of the spare room goes in front: 200 wide with padding 10 on both sides
// and content of 100 leaves 80, so a factor of 0.5 starts it at 10 + 40 = 50. The group must have
// a rectangle, which SetLayout checks before calling.
float LinearLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    const float surplus = GetObject().GetComponent<RectTransform>()->GetRect().size[axis] -
                          (requiredWithoutPadding + pad);
    const float alignment = axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
    return (axis == 0 ? padding.left : padding.top) + surplus * alignment;
}

void LinearLayoutGroup::SetLayout(int axis) {
    const RectTransform* own = GetObject().GetComponent<RectTransform>();
    if (!own) return;
    const float size = own->GetRect().size[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
    const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    const bool across = IsVertical() != (axis == 1);
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();

    // Puts a child into its slot. A child whose size isn't controlled keeps its length and is
    // aligned within the slot instead: 60 long in a slot of 100 with factor 0.5, it moves in by
    // 20.
    auto place = [&](RectTransform& child, float pos, float childSize) {
        if (control) {
            child.SetInsetAndSizeFromParentEdge(edge, pos, childSize);
        } else {
            const float kept = child.sizeDelta[axis];
            child.SetInsetAndSizeFromParentEdge(edge, pos + (childSize - kept) * alignment, kept);
        }
    };

    const auto children = LaidOutChildren();
    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            // The upper bound is raised to at least the minimum because std::clamp needs ordered
            // bounds. With an inner room of 180, a minimum of 50 and a preferred size of 120, the
            // child gets 120, or 180 if flexible; with an inner room of 30 it gets 50 and sticks
            // out.
            const float required =
                std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size : s.preferred));
            place(*child, StartOffset(axis, required), required);
        }
        return;
    }

    const Sizes& total = totals[axis];
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0.0f;
    const float surplus = size - total.preferred;
    if (surplus > 0.0f) {
        // Spare room that no child can take up moves the whole line by the alignment; otherwise it
        // is split per unit of flexible size. Size 300 with a preferred total of 200 and 4
        // flexible units gives 25 per unit. StartOffset adds the padding itself, so it is taken
        // out of the length passed in.
        if (total.flexible == 0.0f)
            pos = StartOffset(axis, total.preferred - pad);
        else
            flexibleShare = surplus / total.flexible;
    }
    // Between the minimum and the preferred sizes, every child gets the same fraction of the way.
    float towardPreferred = 0.0f;
    // Equal totals would divide by zero, and then there is nothing to interpolate. With totals of
    // 100 and 200 and a size of 150 the fraction is 0.5; below the minimum it stays 0, so children
    // keep their minimum sizes and overflow.
    if (total.min != total.preferred)
        towardPreferred =
            std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float childSize =
            s.min + (s.preferred - s.min) * towardPreferred + s.flexible * flexibleShare;
        place(*child, pos, childSize);
        pos += childSize + spacing;
    }
}

void LinearLayoutGroup::OnEnable() {
    CanvasLayout::MarkChangedAround(*this);
}

void LinearLayoutGroup::OnDisable() {
    CanvasLayout::MarkChangedAround(*this);
}
