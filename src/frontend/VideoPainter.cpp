#include "frontend/VideoPainter.h"

#include <GL/gl.h>
#include <imgui.h>
#include <stb_image.h>

#include <cstdint>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/media/VideoClip.h"
#include "platform/media/VideoPlayer.h"
#include "platform/media/VideoSystem.h"
#include "platform/scene/World.h"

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

void VideoPainter::Paint(ImDrawList& list, ImFont* font, glm::vec2 size) {
    VideoSystem* system = VideoSystem::Current();
    for (VideoPlayer* player :
         LiveComponents(World::Current(), system ? &system->Players() : nullptr)) {
        if (!player->IsActiveAndEnabled() || !player->clip) continue;
        if (!player->IsPlaying() && !player->IsPaused()) continue;
        const VideoClip& clip = *player->clip;
        if (clip.IsCard()) {
            const Color b = clip.CardBackground(), t = clip.CardTextColor();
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
        list.AddRectFilled(ImVec2(0, 0), ImVec2(size.x, size.y), IM_COL32(0, 0, 0, 255));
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
