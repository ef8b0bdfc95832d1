#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/RichText.h"

// One run's part of a line: its text, where it starts on the line and how wide it is.
struct TextSegment {
    size_t run = 0;
    std::string text;
    float x = 0.0f;
    float width = 0.0f;
};

struct TextLine {
    std::vector<TextSegment> segments;
    float width = 0.0f;  // without trailing spaces
    float height = 0.0f;
};

// Runs of text broken into lines: at line breaks, and with a wrap width also before the word
// that would cross it (or, for a word longer than a line, before the character that would).
// Spaces may hang past the wrap width; they end a line without starting the next one. This is
// what a label's preferred size comes from and what the front end draws.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;

    static TextLayout Build(const std::vector<TextRun>& runs, int baseFontSize, float lineSpacing,
                            std::optional<float> wrapWidth);
};
