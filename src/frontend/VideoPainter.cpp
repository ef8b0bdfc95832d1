#include "frontend/VideoPainter.h"

#include <imgui.h>

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/ScreenCover.h"

namespace {

// A card's own background; black around a clip's letterboxed images.
Color BackdropOf(const VideoClip& clip) {
    return clip.IsCard() ? clip.CardBackground() : Color{0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace

const std::shared_ptr<const TextureSource>& VideoPainter::Frame(const std::string& assetPath) {
    auto [it, fresh] = frames.try_emplace(assetPath);
    if (!fresh) return it->second;
    try {
        std::string failure;
        it->second = TextureSource::Decode(Assets::Resolve(assetPath).string(), false, failure);
    } catch (const ContentException&) {
        // Checked when the clip loaded; a frame gone since shows the last one's black.
    }
    return it->second;
}

std::optional<Color> VideoPainter::Backdrop() {
    const ScreenCover cover = ScreenCover::Now();
    if (cover.Covering() < 0) return std::nullopt;
    return BackdropOf(*cover.Showing()[static_cast<size_t>(cover.Covering())]->clip);
}

void VideoPainter::Paint(ImDrawList& list, ImFont* font, glm::vec2 size,
                         std::vector<std::shared_ptr<const TextureSource>>& textures) {
    // Whatever lies below the covering video is hidden: the picture was cleared to its backdrop.
    const ScreenCover cover = ScreenCover::Now();
    const std::vector<VideoPlayer*>& showing = cover.Showing();
    const int covering = cover.Covering();
    for (int i = std::max(covering, 0); i < static_cast<int>(showing.size()); ++i) {
        const VideoPlayer* player = showing[static_cast<size_t>(i)];
        const VideoClip& clip = *player->clip;
        const bool cleared = i == covering;
        if (clip.IsCard()) {
            const Color b = clip.CardBackground(), t = clip.CardTextColor();
            if (!cleared)
                list.AddRectFilled(ImVec2(0, 0), ImVec2(size.x, size.y),
                                   ImGui::ColorConvertFloat4ToU32(ImVec4(b.r, b.g, b.b, b.a)));
            if (!clip.CardText().empty() && font) {
                const float fontSize = size.y * 0.06f;
                const char* text = clip.CardText().c_str();
                const ImVec2 extent =
                    font->CalcTextSizeA(fontSize, size.x * 0.9f, size.x * 0.9f, text);
                list.AddText(font, fontSize,
                             ImVec2((size.x - extent.x) * 0.5f, (size.y - extent.y) * 0.5f),
                             ImGui::ColorConvertFloat4ToU32(ImVec4(t.r, t.g, t.b, t.a)), text,
                             nullptr, size.x * 0.9f);
            }
            continue;
        }
        const int index = player->Frame();
        if (index < 0 || static_cast<size_t>(index) >= clip.Frames().size()) continue;
        // A clip with a frame to show covers what is below it: its black is the clear's.
        const std::shared_ptr<const TextureSource>& frame =
            Frame(clip.Frames()[static_cast<size_t>(index)]);
        if (!frame || frame->width <= 0 || frame->height <= 0) continue;
        const glm::vec2 frameSize(static_cast<float>(frame->width),
                                  static_cast<float>(frame->height));
        const float scale = std::min(size.x / frameSize.x, size.y / frameSize.y);
        const glm::vec2 shown = frameSize * scale, at = (size - shown) * 0.5f;
        textures.push_back(frame);
        // ImGui names a texture by a pointer-sized id: the source's address, which the render
        // thread knows its upload by.
        list.AddImage(const_cast<TextureSource*>(frame.get()), ImVec2(at.x, at.y),
                      ImVec2(at.x + shown.x, at.y + shown.y));
    }
}
