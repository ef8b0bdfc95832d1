#pragma once

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

class Canvas;
template <class T>
class Reflector;

enum class RectEdge { Left, Right, Top, Bottom };

// The rectangle of a widget, placed relative to its parent's rectangle: the anchors are points
// of the parent's rectangle (0 … 1 on each axis), the pivot is the point of this rectangle that
// anchoredPosition places, and sizeDelta is the size beyond the distance between the anchors.
// Rectangles are in the units of their canvas with y up, so they hold on a headless run too.
// Axis 0 is x, axis 1 is y.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    // Stretched over the whole screen, whatever its parents keep clear of (a canvas leaving the
    // banner's band, say): a shade over everything but the banner, which stands above all.
    bool coversScreen = false;

    static void Reflect(Reflector<RectTransform>& r);

    // From the bottom-left corner of the canvas; on a world-space canvas from the canvas
    // object's origin. The rectangle of a screen-space canvas's own object is the whole canvas.
    Rect GetRect() const;
    // The rectangle this one is placed in: the parent object's, or the canvas, or the screen.
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;
    // The outermost canvas above (or on) this object, or null.
    Canvas* RootCanvas() const;

    // Keeps the anchors and the pivot's place and makes the rectangle `size` long on `axis`.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` away from it, `size` long.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // A screen point (pixels, bottom-left origin) in this rectangle's canvas units.
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

protected:
    // Coming and going changes the layout of the canvas around it.
    void OnEnable() override;
    void OnDisable() override;
};
