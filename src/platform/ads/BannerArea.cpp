/*
 * Works out the rectangle of a banner from its position and the screen size, and from that the
 * strip to keep clear. The y axis points up, so the bottom edge is y = 0.
 */
#include "platform/ads/BannerArea.h"

#include <algorithm>

namespace {

bool AtTop(BannerPosition position) {
    return position == BannerPosition::TopLeft || position == BannerPosition::TopCenter ||
           position == BannerPosition::TopRight;
}

}  // namespace

BannerArea BannerArea::Of(BannerPosition position, Vector2 screen) {
    // On a 1080 × 1920 screen the scale is 2.7 and the banner 864 × 135; TopRight then puts its
    // corner at (216, 1785).
    const float scale = std::min(screen.x, screen.y) / 400.0f;
    const Vector2 banner = glm::min(Vector2(320.0f, 50.0f) * scale, screen);
    // Starts centred on both axes; the steps below move only the axes the position names.
    Vector2 at = (screen - banner) * 0.5f;
    switch (position) {
        case BannerPosition::TopLeft:
        case BannerPosition::BottomLeft:
            at.x = 0.0f;
            break;
        case BannerPosition::TopRight:
        case BannerPosition::BottomRight:
            at.x = screen.x - banner.x;
            break;
        default:
            break;
    }
    if (AtTop(position))
        at.y = screen.y - banner.y;
    else if (position != BannerPosition::Center)
        at.y = 0.0f;
    return BannerArea{at, at + banner};
}

BannerArea BannerArea::Band(BannerPosition position, Vector2 screen) {
    if (position == BannerPosition::Center) return BannerArea{};
    const BannerArea banner = Of(position, screen);
    return BannerArea{Vector2(0.0f, banner.min.y), Vector2(screen.x, banner.max.y)};
}
