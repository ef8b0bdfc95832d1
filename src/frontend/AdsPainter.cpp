#include "frontend/AdsPainter.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/ads/AdsStandIn.h"
#include "platform/ui/ScreenCover.h"

namespace {

void CentredText(ImDrawList& list, ImFont* font, float fontSize, glm::vec2 centre, ImU32 color,
                 const std::string& text) {
    if (!font || text.empty()) return;
    // A wrap width of 0 turns wrapping off, so this is the size of the unwrapped text; AddText
    // wants its top-left corner, hence the half extents.
    const ImVec2 extent = font->CalcTextSizeA(fontSize, 1e6f, 0.0f, text.c_str());
    list.AddText(font, fontSize, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f),
                 color, text.c_str());
}

constexpr Color kCardColor{20.0f / 255.0f, 24.0f / 255.0f, 36.0f / 255.0f, 1.0f};

}  // namespace

std::optional<Color> AdsPainter::Backdrop() {
    const AdsStandIn* ads = AdsStandIn::Current();
    if (!ads || ads->FullScreen().empty()) return std::nullopt;
    return kCardColor;
}

void AdsPainter::Paint(ImDrawList& list, ImFont* font, glm::vec2 size) const {
    const AdsStandIn* ads = AdsStandIn::Current();
    if (!ads) return;
    const ImU32 ink = IM_COL32(250, 250, 250, 255);
    // No banner over a full-screen advertisement or a video that covers the picture.
    if (const std::optional<BannerArea> area = ScreenCover::Now().Banner(size)) {
        // The area is measured from the bottom; the picture's rows from the top.
        const ImVec2 low(area->min.x, size.y - area->max.y);
        const ImVec2 high(area->max.x, size.y - area->min.y);
        list.AddRectFilled(low, high, IM_COL32(40, 110, 190, 255));
        list.AddRect(low, high, IM_COL32(250, 250, 250, 255), 0.0f, 0, 2.0f);
        CentredText(list, font, area->Size().y * 0.38f,
                    glm::vec2(low.x + high.x, low.y + high.y) * 0.5f, ink,
                    "Реклама · " + ads->VisibleBanner());
    }
    if (!ads->FullScreen().empty()) {
        // The shorter side sets the text size: 1920x1080 gives 86.4 pixels, with the heading
        // centred about 69 pixels above the middle.
        const float line = std::min(size.x, size.y) * 0.08f;
        CentredText(list, font, line, size * 0.5f - glm::vec2(0.0f, line * 0.8f), ink, "Реклама");
        CentredText(list, font, line * 0.5f, size * 0.5f + glm::vec2(0.0f, line * 0.5f),
                    IM_COL32(180, 190, 210, 255), ads->FullScreen());
    }
}
