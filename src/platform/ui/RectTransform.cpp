/*
 * Turns anchors, pivot and offsets into a rectangle and back. GetRect asks ParentRect, which asks
 * the parent's GetRect, so a query climbs the hierarchy until a canvas or the screen ends it. No
 * result is stored: a changed field shows in the next query, here and in the rectangles below. The
 * setters solve the same equations for the fields.
 */
#include "platform/ui/RectTransform.h"

#include "platform/graphics/Screen.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"

void RectTransform::Reflect(Reflector<RectTransform>& r) {
    r.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("coversScreen", &RectTransform::coversScreen);
}

Rect RectTransform::GetRect() const {
    if (const Canvas* canvas = GetObject().GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->CanvasRect();
    // On a root canvas in another render mode coversScreen has no effect and the rectangle is
    // placed in its parent as usual.
    if (const Canvas* root = coversScreen ? RootCanvas() : nullptr;
        root && root->renderMode == CanvasRenderMode::ScreenSpace)
        return root->ScreenRect();
    const Rect parent = ParentRect();
    const Vector2 anchorLow = parent.min + anchorMin * parent.size;
    const Vector2 anchorHigh = parent.min + anchorMax * parent.size;
    // In a parent from 0 to 400, anchors 0 and 1 with sizeDelta -20 give a size of 380; a centred
    // pivot with no offset lies at 200, so the rectangle starts at 200 - 190 = 10.
    const Vector2 size = anchorHigh - anchorLow + sizeDelta;
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    return Rect{pivotPoint - size * pivot, size};
}

Rect RectTransform::ParentRect() const {
    const SceneObject* parent = GetObject().Parent();
    if (parent) {
        if (const auto* rect = parent->GetComponent<RectTransform>()) return rect->GetRect();
        if (const auto* canvas = parent->GetComponent<Canvas>()) return canvas->CanvasRect();
    }
    return Rect{Vector2(0.0f), Screen::Size()};
}

RectTransform* RectTransform::ParentRectTransform() const {
    const SceneObject* parent = GetObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // Climbs to the top without stopping at a match, so the last canvas found is the outermost.
    for (const SceneObject* o = &GetObject(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    // GetRect adds the anchor distance to sizeDelta, so it is subtracted here: for a length of 300
    // between anchors 0 and 1 of a 400 parent, sizeDelta becomes -100.
    sizeDelta[axis] = size - parent.size[axis] * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // With both anchors on the edge, the offset runs from that edge to the pivot, negative from
    // the top or right because y points up and x right. Inset 10, size 40 and pivot 0.5 give 30
    // from the left and -30 from the top.
    anchoredPosition[axis] =
        fromEnd ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
}

Vector2 RectTransform::ScreenToCanvas(Vector2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->ScreenToCanvas(screenPoint) : screenPoint;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return GetRect().Contains(ScreenToCanvas(screenPoint));
}

void RectTransform::OnEnable() {
    CanvasLayout::MarkChangedAround(*this);
}

void RectTransform::OnDisable() {
    CanvasLayout::MarkChangedAround(*this);
}
