/*
 * Breaks styled runs into lines and measures them. The first pass decodes each run into glyphs and
 * starts a new line at a newline or where the wrap width is exceeded; the second joins
 * neighbouring glyphs of one run into segments and adds up widths and heights. Segments refer to
 * runs by index, so a layout is only meaningful beside the run list it was built from.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/TextMetrics.h"

namespace {

// Decodes the UTF-8 character at text[i] and moves i past it; a malformed byte is one character
// of its own, so that broken text still lays out.
char32_t NextChar(const std::string& text, size_t& i) {
    // Plain char may be signed, which would make the comparisons with 0xC0 and above fail.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 1;
    char32_t c = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        c = lead & 0x07;
    } else if (lead >= 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xC0) {
        length = 2;
        c = lead & 0x1F;
    }
    // A character cut off by the end of the text counts as one byte, which also keeps the loop
    // below within the string.
    if (i + length > text.size()) length = 1;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            length = 1;
            c = lead;
            break;
        }
        // Each following byte adds six bits: 0xC3 0xA9 gives 3, then 0xE9.
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Restores the whole lead byte, as the cut-off case above still holds only its masked bits.
    if (length == 1) c = lead;
    i += length;
    return c;
}

struct Glyph {
    char32_t c;
    size_t run;
    std::string bytes;
    float advance;
};

using Line = std::vector<Glyph>;

float WidthOf(const Line& line, bool trimTrailingSpaces) {
    size_t end = line.size();
    if (trimTrailingSpaces)
        while (end > 0 && line[end - 1].c == U' ') --end;
    float w = 0.0f;
    for (size_t k = 0; k < end; ++k) w += line[k].advance;
    return w;
}

}  // namespace

TextLayout TextLayout::Build(const std::vector<TextRun>& runs, int baseFontSize, float lineSpacing,
                             std::optional<float> wrapWidth) {
    std::vector<Line> lines(1);
    // The position runs on across runs, so a change of style in mid-line does not restart the
    // wrapping.
    float x = 0.0f;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float size = static_cast<float>(run.fontSize > 0 ? run.fontSize : baseFontSize);
        size_t i = 0;
        while (i < run.text.size()) {
            const size_t start = i;
            const char32_t c = NextChar(run.text, i);
            if (c == U'\n') {
                lines.emplace_back();
                x = 0.0f;
                continue;
            }
            Glyph g{c, r, run.text.substr(start, i - start),
                    TextMetrics::Advance(c, size, run.bold)};
            Line& line = lines.back();
            // A tiny tolerance keeps a text laid out at exactly its own preferred width on one
            // line.
            if (wrapWidth && c != U' ' && !line.empty() && x + g.advance > *wrapWidth + 0.001f) {
                auto lastSpace = std::find_if(line.rbegin(), line.rend(),
                                              [](const Glyph& q) { return q.c == U' '; });
                Line carried;
                if (lastSpace != line.rend()) {
                    // The base of the reverse iterator is the position just after the space. If
                    // the "e" of "ab cde" does not fit, "ab " stays and "cd" moves down. With no
                    // space in the line nothing is carried, and the word breaks at this glyph.
                    auto wordStart = lastSpace.base();
                    carried.assign(std::make_move_iterator(wordStart),
                                   std::make_move_iterator(line.end()));
                    line.erase(wordStart, line.end());
                }
                // This may reallocate the list and leave the reference `line` dangling, so the
                // code below goes through lines.back().
                lines.push_back(std::move(carried));
                x = WidthOf(lines.back(), false);
            }
            x += g.advance;
            lines.back().push_back(std::move(g));
        }
    }

    TextLayout out;
    if (lines.size() == 1 && lines[0].empty()) return out;  // nothing to show takes no room
    for (const Line& glyphs : lines) {
        TextLine line;
        float lineSize = 0.0f;
        float pos = 0.0f;
        for (const Glyph& g : glyphs) {
            const TextRun& run = runs[g.run];
            lineSize = std::max(lineSize,
                                static_cast<float>(run.fontSize > 0 ? run.fontSize : baseFontSize));
            if (line.segments.empty() || line.segments.back().run != g.run) {
                line.segments.push_back(TextSegment{g.run, "", pos, 0.0f});
            }
            line.segments.back().text += g.bytes;
            line.segments.back().width += g.advance;
            pos += g.advance;
        }
        // A blank line has no glyphs to take a size from, so it gets the height of the base font
        // size.
        if (lineSize == 0.0f) lineSize = static_cast<float>(baseFontSize);
        line.width = WidthOf(glyphs, true);
        line.height = TextMetrics::LineHeight(lineSize) * lineSpacing;
        out.width = std::max(out.width, line.width);
        out.height += line.height;
        out.lines.push_back(std::move(line));
    }
    return out;
}
