#include "frontend/VideoPainter.h"

#include <GL/gl.h>
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdint>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/World.h"

namespace {

// A card's own background; black around a clip's letterboxed images.
Color BackdropOf(const VideoClip& clip) {
    return clip.IsCard() ? clip.CardBackground() : Color{0.0f, 0.0f, 0.0f, 1.0f};
}

}  // namespace

VideoPainter::~VideoPainter() {
    for (auto& [path, texture] : frames)
        if (texture.id) glDeleteTextures(1, &texture.id);
}

const VideoPainter::Texture& VideoPainter::Frame(const std::string& assetPath) {
    auto [it, fresh] = frames.try_emplace(assetPath);
    if (!fresh) return it->second;
    try {
        const std::string file = Assets::Resolve(assetPath).string();
        int w = 0, h = 0, channels = 0;
        if (stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4)) {
            glGenTextures(1, &it->second.id);
            glBindTexture(GL_TEXTURE_2D, it->second.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            stbi_image_free(pixels);
            it->second.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
        }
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

void VideoPainter::Paint(ImDrawList& list, ImFont* font, glm::vec2 size) {
    const std::vector<VideoPlayer*> showing = Showing();
    const int covering = Covering(showing);
    if (covering >= 0) {
        // Whatever was drawn below is hidden: a clear lays the backdrop far cheaper than a quad.
        const Color b = BackdropOf(*showing[static_cast<size_t>(covering)]->clip);
        glClearColor(b.r, b.g, b.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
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
        const Texture& frame = Frame(clip.Frames()[static_cast<size_t>(index)]);
        if (!frame.id || frame.size.x <= 0 || frame.size.y <= 0) continue;
        const float scale = std::min(size.x / frame.size.x, size.y / frame.size.y);
        const glm::vec2 shown = frame.size * scale, at = (size - shown) * 0.5f;
        // ImGui names a texture by a pointer-sized id: the GL texture's name.
        list.AddImage(reinterpret_cast<ImTextureID>(  // NOLINT(performance-no-int-to-ptr)
                          static_cast<intptr_t>(frame.id)),
                      ImVec2(at.x, at.y), ImVec2(at.x + shown.x, at.y + shown.y));
    }
}
