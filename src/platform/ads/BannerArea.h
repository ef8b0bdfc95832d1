#pragma once

#include "platform/ads/AdsTypes.h"
#include "platform/math/Vector.h"

// Where a banner stands on a screen, in screen pixels from the bottom-left corner (as input and
// the widgets have them): a phone banner's 320 × 50 shape, scaled with the screen's shorter
// side, inside the edges its position names. The band is the strip across the whole screen
// from the edge the banner stands on to its far side: what the HUD keeps clear of.
struct BannerArea {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    static BannerArea Of(BannerPosition position, Vector2 screen);
    // The band along the top or bottom edge, or an empty area for a centred banner, which
    // no strip along an edge can keep clear.
    static BannerArea Band(BannerPosition position, Vector2 screen);

    Vector2 Size() const { return max - min; }
    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
    }
};
