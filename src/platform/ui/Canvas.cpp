/*
 * Works out where a canvas lies and how large its units are from the screen size, the reference
 * resolution and a visible banner. ScreenRect and CanvasRect build on ScaleFactor and are computed
 * at each call, so they follow the screen with nothing stored. Enabling and disabling update the
 * UI system's canvases and mark the surrounding layout, while Tick watches for a changed screen
 * size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdsStandIn.h"
#include "platform/ads/BannerArea.h"
#include "platform/graphics/Screen.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

void Canvas::Reflect(Reflector<Canvas>& r) {
    r.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("keepClearOfBanner", &Canvas::keepClearOfBanner)
        .Field("onScreenResized", &Canvas::onScreenResized);
}

// Records the starting size, so a following Tick raises no resize event unless the screen changed
// in between.
void Canvas::OnStart() {
    seenWidth = Screen::Width();
    seenHeight = Screen::Height();
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Canvases().Add(*this);
    CanvasLayout::MarkChangedAround(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Canvases().Remove(*this);
    CanvasLayout::MarkChangedAround(*this);
}

void Canvas::Tick() {
    if (Screen::Width() == seenWidth && Screen::Height() == seenHeight) return;
    seenWidth = Screen::Width();
    seenHeight = Screen::Height();
    onScreenResized.Invoke();
}

bool Canvas::IsRootCanvas() const {
    if (rootKnown && rootHierarchy == Transform::HierarchyVersion() && rootCensus == census)
        return root;
    root = true;
    for (const SceneObject* o = GetObject().Parent(); o && root; o = o->Parent())
        if (o->GetComponent<Canvas>()) root = false;
    rootKnown = true;
    rootHierarchy = Transform::HierarchyVersion();
    rootCensus = census;
    return root;
}

float Canvas::ScaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    // Without a usable reference one unit is one pixel, and the divisions below never meet a zero
    // reference.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as high at scale 1 for 0.5.
    const Vector2 screen = Screen::Size();
    // For an 800 x 600 reference on a 1600 x 900 screen the scales are 2 and 1.5: Expand gives
    // 1.5, Shrink gives 2, and a blend of 0.5 gives about 1.73, the square root of 2 times 1.5.
    const Vector2 scales = screen / referenceResolution;
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(scales.x, scales.y);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(scales.x, scales.y);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

Rect Canvas::ScreenRect() const {
    return Rect{Vector2(0.0f), Screen::Size() / ScaleFactor()};
}

Rect Canvas::CanvasRect() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const auto* rect = GetObject().GetComponent<RectTransform>();
        const Vector2 size = rect ? rect->sizeDelta : Vector2(100.0f, 100.0f);
        const Vector2 pivot = rect ? rect->pivot : Vector2(0.5f, 0.5f);
        // The pivot sits at the object's origin: a 200 x 100 rectangle with pivot (0.5, 0.5)
        // starts at (-100, -50).
        return Rect{-size * pivot, size};
    }
    const float scale = ScaleFactor();
    const Rect whole = ScreenRect();
    if (!keepClearOfBanner) return whole;
    const AdsStandIn* ads = AdsStandIn::Current();
    if (!ads || ads->VisibleBanner().empty()) return whole;
    const BannerArea band = BannerArea::Band(ads->GetBannerPosition(), Screen::Size());
    if (band.Empty()) return whole;
    // The band runs along the top or the bottom edge; the canvas keeps the rest.
    const bool atBottom = band.min.y <= 0.0f;
    // The band is in pixels and the result in canvas units: at scale 2 on a screen 1080 pixels
    // high, a bottom band reaching up to 100 leaves 50 to 540, a height of 490.
    const float low = atBottom ? band.max.y / scale : 0.0f;
    const float high = atBottom ? whole.size.y : band.min.y / scale;
    return Rect{Vector2(0.0f, low), Vector2(whole.size.x, high - low)};
}

Vector3 Canvas::CanvasToWorld(Vector2 canvasPoint) const {
    return GetTransform().TransformPoint(Vector3(canvasPoint.x, canvasPoint.y, 0.0f));
}
