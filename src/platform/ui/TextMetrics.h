#pragma once

#include <functional>

// How wide glyphs are and how high lines are, for layout and for the preferred sizes of labels.
// Headless runs use a fixed rule (every character half the font size wide, lines 1.2 font sizes
// high) so that sizes do not depend on a font file; the front end installs its font's real
// measures.
class TextMetrics {
public:
    using AdvanceFunction = std::function<float(char32_t c, float fontSize, bool bold)>;

    static constexpr float kHeadlessAdvance = 0.5f;
    static constexpr float kHeadlessLineHeight = 1.2f;

    static float Advance(char32_t c, float fontSize, bool bold);
    static float LineHeight(float fontSize);

    // `lineHeight` is the height of a line per unit of font size.
    static void Install(AdvanceFunction advance, float lineHeight);
    static void Reset();
};
