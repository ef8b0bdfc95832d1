#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"

struct ImDrawList;
struct ImFont;

// Shows what the local advertising stand-in shows a player, over everything else: the banner
// as a strip at its position, a full-screen advertisement as a card over the whole window. Only
// the look is the front end's; what shows and when is the stand-in's.
class AdsPainter {
public:
    // The full-screen advertisement's own background while one shows: it hides the whole
    // picture, which is cleared to it, and nothing below it is gathered or painted.
    static std::optional<Color> Backdrop();

    // Paints the banner where ScreenCover has it (BannerArea), or the full-screen
    // advertisement's words over the picture cleared to Backdrop().
    void Paint(ImDrawList& list, ImFont* font, glm::vec2 size) const;
};
