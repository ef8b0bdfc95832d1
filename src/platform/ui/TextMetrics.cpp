/*
 * Answers text measures from one shared font record, which Install replaces whole and Reset
 * returns to the fixed headless rule.
 */
#include "platform/ui/TextMetrics.h"

namespace {
struct Font {
    TextMetrics::AdvanceFunction advance;
    float lineHeight = TextMetrics::kHeadlessLineHeight;
};
Font& Current() {
    static Font font;
    return font;
}
}  // namespace

float TextMetrics::Advance(char32_t c, float fontSize, bool bold) {
    if (c == U'\n') return 0.0f;
    const Font& f = Current();
    // With nothing installed, a font size of 20 gives 0.5 * 20 = 10 per character, bold or not.
    return f.advance ? f.advance(c, fontSize, bold) : kHeadlessAdvance * fontSize;
}

float TextMetrics::LineHeight(float fontSize) {
    return Current().lineHeight * fontSize;
}

void TextMetrics::Install(AdvanceFunction advance, float lineHeight) {
    Current() = Font{std::move(advance), lineHeight};
}

void TextMetrics::Reset() {
    Current() = Font{};
}
