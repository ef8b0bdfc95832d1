#pragma once

#include <array>
#include <cstdint>

#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneEvent.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Rect.h"

template <class T>
class Reflector;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
// How a reference resolution fits the screen: by a blend of width and height
// (matchWidthOrHeight), by the smaller scale, so the canvas is at least the reference size on
// both axes (Expand), or by the larger one, so it is at most that size (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::array names{"ScreenSpace", "WorldSpace"};
};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array names{"MatchWidthOrHeight", "Expand", "Shrink"};
};

// The surface widgets are drawn on. A screen-space canvas covers the screen; with a reference
// resolution it scales its units so that a layout made for that resolution fits other screens
// (matchWidthOrHeight 0 follows the width, 1 the height, between blends them). A world-space
// canvas is a rectangle in the world, placed by its object's transform (whose scale turns canvas
// units into metres): labels standing in the world. Only the outermost canvas of a hierarchy
// counts; a canvas inside another is part of it.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    // Screen-space canvases with a higher order are drawn over (and take presses before) others.
    int sortingOrder = 0;
    Vector2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // While an advertising banner shows along the top or bottom edge, a screen-space canvas
    // that keeps clear of it leaves the banner's band (BannerArea::Band) to it: its widgets
    // are placed in the rest of the screen, so none of them stands under the banner.
    bool keepClearOfBanner = false;
    // Raised on the first frame the screen has another size than before (a window resized, a
    // phone turned), for whatever is laid out by the screen's size.
    SceneEvent onScreenResized;

    Canvas() { ++census; }
    ~Canvas() override { ++census; }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    static void Reflect(Reflector<Canvas>& r);
    static constexpr Phases kPhases = Phases::Tick;
    void Tick();

    bool IsRootCanvas() const;
    // Screen pixels per canvas unit (1 for world-space canvases).
    float ScaleFactor() const;
    // The whole canvas in its own units: from (0, 0) on the screen (above or below the banner's
    // band while it keeps clear of one); on a world-space canvas the size of the object's
    // rectangle around the object's origin.
    Rect CanvasRect() const;
    // The whole screen in a screen-space canvas's units, the banner's band included.
    Rect ScreenRect() const;

    Vector2 ScreenToCanvas(Vector2 screenPoint) const { return screenPoint / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    // Where a point of a world-space canvas is in the world.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;

    // Its automatic layout, run by the UI system while it is a root canvas.
    CanvasLayout& Layout() { return layout; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int seenWidth = 0;
    int seenHeight = 0;
    CanvasLayout layout;
    // Whether it is a root, kept until an object changes parents (Transform::HierarchyVersion)
    // or a canvas comes or goes anywhere (`census`): the UI asks every frame.
    inline static std::uint64_t census = 0;
    mutable std::uint64_t rootHierarchy = 0;
    mutable std::uint64_t rootCensus = 0;
    mutable bool rootKnown = false;
    mutable bool root = false;
};
