/*
 * Loads the widgets' faces into ImGui's atlas and lets text layout measure with the same glyphs.
 * Load needs a current ImGui context and comes before Missing, which finds nothing while both
 * faces are null. The destructor resets the measures because the installed callback holds pointers
 * to fonts the atlas owns.
 */
#include "frontend/UiFont.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/ui/TextMetrics.h"

namespace {

const ImWchar* GlyphRanges() {
    // ImGui keeps the pointer to the ranges and reads it when the atlas is built, so the array
    // must outlive this call.
    static ImVector<ImWchar> ranges;
    if (ranges.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesCyrillic());
        // Latin Extended-A holds the Polish letters (ą ć ę ł ń ś ź ż) of the second language;
        // the triangles ▲ ▶ ▼ ◀ mark the boat's steering buttons.
        static const ImWchar extra[] = {0x0100, 0x017F, 0x2000, 0x206F, 0x2116,
                                        0x2116, 0x25B2, 0x25C0, 0};
        // Ranges are pairs of first and last character ended by 0; a single one is written twice,
        // as 0x2116 is.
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
    // Bold is not tried without regular, so missing fonts warn once and both weights use the
    // built-in face.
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
            // Advances are stored for the font's own size: 16 at size 32 becomes 8 at font size
            // 16.
            return font->GetCharAdvance(glyph) * fontSize / font->FontSize;
        },
        kLineHeight);
}

std::u32string UiFont::Missing(const std::string& text) const {
    std::u32string missing;
    const char* at = text.c_str();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        at += ImTextCharFromUtf8(&c, at, end);
        if (c < 0x20) continue;  // line breaks and tabs are laid out, not drawn
        for (const ImFont* face : {regular, bold})
            if (face && !face->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
                missing.push_back(static_cast<char32_t>(c));
                // One missing face is enough, and the break keeps a character lacking in both from
                // being added twice; repeats in the text are listed again.
                break;
            }
    }
    return missing;
}

UiFont::~UiFont() {
    TextMetrics::Reset();
}
