#include "frontend/UiFont.h"

#include <imgui.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/ui/TextMetrics.h"

namespace {

const ImWchar* GlyphRanges() {
    static ImVector<ImWchar> ranges;
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesCyrillic());
        static const ImWchar extra[] = {0x2000, 0x206F, 0x2116, 0x2116, 0};
        builder.AddRanges(extra);
        builder.BuildRanges(&ranges);
    }
    return ranges.Data;
}

ImFont* LoadFace(const char* file) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Log::Warning(std::string("font ") + file + " is missing: labels show Latin letters only");
        return nullptr;
    }
    return atlas.AddFontFromFileTTF(file, UiFont::kAtlasSize, nullptr, GlyphRanges());
}

}  // namespace

void UiFont::Load() {
    regular = LoadFace(kRegularFile);
    bold = regular ? LoadFace(kBoldFile) : nullptr;
    if (!regular) regular = ImGui::GetIO().Fonts->AddFontDefault();
    if (!bold) bold = regular;
    ImGui::GetIO().Fonts->Build();
    ImFont* r = regular;
    ImFont* b = bold;
    TextMetrics::Install(
        [r, b](char32_t c, float fontSize, bool isBold) {
            const ImFont* font = isBold ? b : r;
            const auto glyph = c <= 0xFFFF ? static_cast<ImWchar>(c) : static_cast<ImWchar>(0xFFFD);
            return font->GetCharAdvance(glyph) * fontSize / font->FontSize;
        },
        kLineHeight);
}

UiFont::~UiFont() {
    TextMetrics::Reset();
}
