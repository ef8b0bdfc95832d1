#include "frontend/AdsPainter.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "platform/ads/AdsStandIn.h"

namespace {

void CentredText(ImDrawList& list, ImFont* font, float fontSize, glm::vec2 centre, ImU32 color,
                 const std::string& text) {
    if (!font || text.empty()) return;
    const ImVec2 extent = font->CalcTextSizeA(fontSize, 1e6f, 0.0f, text.c_str());
    list.AddText(font, fontSize, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f),
                 color, text.c_str());
}

constexpr Color kCardColor{20.0f / 255.0f, 24.0f / 255.0f, 36.0f / 255.0f, 1.0f};

}  // namespace

AdsPainter::Box AdsPainter::BannerBox(BannerPosition position, glm::vec2 size) {
    const float scale = std::min(size.x, size.y) / 400.0f;
    const glm::vec2 banner = glm::min(glm::vec2(320.0f, 50.0f) * scale, size);
    glm::vec2 at{(size.x - banner.x) * 0.5f, (size.y - banner.y) * 0.5f};
    switch (position) {
        case BannerPosition::TopLeft:
        case BannerPosition::BottomLeft:
            at.x = 0.0f;
            break;
        case BannerPosition::TopRight:
        case BannerPosition::BottomRight:
            at.x = size.x - banner.x;
            break;
        default:
            break;
    }
    switch (position) {
        case BannerPosition::TopLeft:
        case BannerPosition::TopCenter:
        case BannerPosition::TopRight:
            at.y = 0.0f;
            break;
        case BannerPosition::Center:
            break;
        default:
            at.y = size.y - banner.y;
            break;
    }
    return Box{at, at + banner};
}

std::optional<Color> AdsPainter::Backdrop() {
    const AdsStandIn* ads = AdsStandIn::Current();
    if (!ads || ads->FullScreen().empty()) return std::nullopt;
    return kCardColor;
}

void AdsPainter::Paint(ImDrawList& list, ImFont* font, glm::vec2 size, bool banner) const {
    const AdsStandIn* ads = AdsStandIn::Current();
    if (!ads) return;
    const ImU32 ink = IM_COL32(250, 250, 250, 255);
    // The card's background is the picture's clear, which leaves no banner below it either.
    if (banner && !ads->VisibleBanner().empty() && ads->FullScreen().empty()) {
        const Box box = BannerBox(ads->GetBannerPosition(), size);
        list.AddRectFilled(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y),
                           IM_COL32(40, 110, 190, 255));
        list.AddRect(ImVec2(box.min.x, box.min.y), ImVec2(box.max.x, box.max.y),
                     IM_COL32(250, 250, 250, 255), 0.0f, 0, 2.0f);
        CentredText(list, font, (box.max.y - box.min.y) * 0.38f, (box.min + box.max) * 0.5f, ink,
                    "Реклама · " + ads->VisibleBanner());
    }
    if (!ads->FullScreen().empty()) {
        const float line = std::min(size.x, size.y) * 0.08f;
        CentredText(list, font, line, size * 0.5f - glm::vec2(0.0f, line * 0.8f), ink, "Реклама");
        CentredText(list, font, line * 0.5f, size * 0.5f + glm::vec2(0.0f, line * 0.5f),
                    IM_COL32(180, 190, 210, 255), ads->FullScreen());
    }
}
