#include "frontend/VideoPainter.h"

#include <imgui.h>

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"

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

std::vector<VideoPlayer*> VideoPainter::Showing() {
    std::vector<VideoPlayer*> showing;
    VideoSystem* system = VideoSystem::Current();
    for (VideoPlayer* player :
         LiveComponents(World::Current(), system ? &system->Players() : nullptr)) {
        if (!player->IsActiveAndEnabled() || !player->clip) continue;
        if (!player->IsPlaying() && !player->IsPaused()) continue;
        showing.push_back(player);
    }
    return showing;
}

int VideoPainter::Covering(const std::vector<VideoPlayer*>& showing) {
    for (int i = static_cast<int>(showing.size()) - 1; i >= 0; --i) {
        const VideoClip& clip = *showing[static_cast<size_t>(i)]->clip;
        const VideoPlayer& player = *showing[static_cast<size_t>(i)];
        const bool framed =
            player.Frame() >= 0 && static_cast<size_t>(player.Frame()) < clip.Frames().size();
        if (clip.IsCard() ? clip.CardBackground().a >= 1.0f : framed) return i;
    }
    return -1;
}

std::optional<Color> VideoPainter::Backdrop() {
    const std::vector<VideoPlayer*> showing = Showing();
    const int covering = Covering(showing);
    if (covering < 0) return std::nullopt;
    const VideoClip& clip = *showing[static_cast<size_t>(covering)]->clip;
    return BackdropOf(clip);
}

bool VideoPainter::CoversOverlays() {
    const std::vector<VideoPlayer*> showing = Showing();
    const int covering = Covering(showing);
    return covering >= 0 && !showing[static_cast<size_t>(covering)]->IsPaused();
}

bool VideoPainter::ShowsOver(const Canvas& canvas) {
    const std::vector<VideoPlayer*> showing = Showing();
    const int covering = Covering(showing);
    if (covering < 0) return true;
    const VideoPlayer& player = *showing[static_cast<size_t>(covering)];
    if (player.IsPaused()) return true;
    const Transform& own = player.GetObject().GetTransform();
    const Transform& at = canvas.GetObject().GetTransform();
    return own.IsChildOf(at) || at.IsChildOf(own);
}

void VideoPainter::Paint(ImDrawList& list, ImFont* font, glm::vec2 size,
                         std::vector<std::shared_ptr<const TextureSource>>& textures) {
    // Whatever lies below the covering video is hidden: the picture was cleared to its backdrop.
    const std::vector<VideoPlayer*> showing = Showing();
    const int covering = Covering(showing);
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
