#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/ads/AdsTypes.h"
#include "platform/math/Color.h"

struct ImDrawList;
struct ImFont;

// Shows what the local advertising stand-in shows a player, over everything else: the banner
// as a strip at its position, a full-screen advertisement as a card over the whole window. Only
// the look is the front end's; what shows and when is the stand-in's.
class AdsPainter {
public:
    struct Box {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    // Where a banner stands on a picture of `size` pixels (origin top-left): a phone banner's
    // 320 × 50 shape, scaled with the picture's shorter side, inside the edges it is put at.
    static Box BannerBox(BannerPosition position, glm::vec2 size);

    // The full-screen advertisement's own background while one shows: it hides the whole
    // picture, which is cleared to it, and nothing below it is gathered or painted.
    static std::optional<Color> Backdrop();

    // Paints the banner (only with `banner`: a video covering the picture hides it), or the
    // full-screen advertisement's words over the picture cleared to Backdrop().
    void Paint(ImDrawList& list, ImFont* font, glm::vec2 size, bool banner = true) const;
};
