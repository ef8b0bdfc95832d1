#pragma once

#include <optional>
#include <vector>

#include "platform/ads/BannerArea.h"
#include "platform/math/Vector.h"

class Canvas;
class Component;
class VideoPlayer;

// What lies over the widgets at this moment, for drawing and for presses alike, so that nothing
// hidden can be pressed. A full-screen advertisement hides every canvas. A playing video that
// hides the whole picture (a card on an opaque background, or a clip showing one of its images)
// hides every screen-space canvas but its own (a canvas on its object, above or below it, such
// as a skip control); held by the pause menu, it lets every canvas show. The banner stands over
// all canvases where it shows and takes the presses that land on it.
class ScreenCover {
public:
    // The current world's videos, advertising and banner.
    static ScreenCover Now();

    // The videos showing over the screen (playing, or held on a frame; not those on a
    // world-space canvas, which stand in the world), bottom first, and the index of the one
    // that hides all below it, or −1.
    const std::vector<VideoPlayer*>& Showing() const { return showing; }
    int Covering() const { return covering; }
    // A full-screen advertisement is on show.
    bool Advertised() const { return advertised; }
    // A playing video hides the picture and every canvas but its own.
    bool VideoCoversOverlays() const;
    // Whether a screen-space canvas shows (and so takes presses) now.
    bool Shows(const Canvas& canvas) const;
    // Whether what covers the screen hides the canvas `widget` stands on, so that no player can
    // reach it (a key or the gamepad included).
    bool Hides(const Component& widget) const;
    // The banner on a screen of `screen` pixels while one shows over the picture.
    std::optional<BannerArea> Banner(Vector2 screen) const;
    // Whether the advertising takes a press at `point` on a screen of `screen` pixels: anywhere
    // while a full-screen advertisement shows, on the banner while it shows. Such a press goes to
    // the advertisement alone: no widget and none of the game's own pointer reading (looking
    // around, picking up, the weapons) may act on it.
    bool TakesPress(Vector2 point, Vector2 screen) const;
    // The same for the current screen's size.
    bool TakesPress(Vector2 point) const;
    // Whether the press that goes down this frame (the primary mouse button, or the first finger,
    // which acts as it) is the advertising's: what the game reads as a click is not one then.
    static bool TakesClickNow();

private:
    std::vector<VideoPlayer*> showing;
    int covering = -1;
    bool advertised = false;
};
