#pragma once

#include <string>

struct ImFont;

// The widgets' typeface: DejaVu Sans, regular and bold, with Latin (Extended-A too), Cyrillic,
// general punctuation (dashes, quotes, ellipsis) and the numero sign. Loading it into the current
// ImGui context also makes the layout of labels use its real glyph widths. Without the font files
// ImGui's built-in font stands in (Latin only).
class UiFont {
public:
    static constexpr float kAtlasSize = 32.0f;  // glyphs are rasterised at this size and scaled
    static constexpr float kLineHeight = 1.2f;  // per unit of font size, as headless layout has it
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Adds the fonts to the current context's atlas and installs their measures.
    void Load();
    // Gives the layout back its headless measures.
    ~UiFont();

    // The characters of a UTF-8 text that either face has no glyph for (shown as "?").
    std::u32string Missing(const std::string& text) const;

    ImFont* Regular() const { return regular; }
    ImFont* Bold() const { return bold; }

private:
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;
};
