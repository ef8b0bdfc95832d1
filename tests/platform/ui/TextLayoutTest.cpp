/*
 * Checks how TextLayout::Build breaks styled runs into lines and measures them. Its arguments are
 * the runs, a base font size, a line spacing factor and an optional wrap width; without the width,
 * only line breaks in the text start a new line. Expected sizes follow from the headless measures,
 * half the font size per character and 1.2 times the size per line, except in the last test, which
 * installs its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMetrics.h"

namespace {

// With the headless measures a character of size 10 is 5 wide and a line 12 high.
std::vector<TextRun> Plain(const std::string& s) {
    return {TextRun{s, Color{1, 1, 1, 1}, false, false, 10}};
}

// Joins the segments of each line, so wrapping can be checked without regard to how runs split a
// line.
std::vector<std::string> LineTexts(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines) {
        std::string text;
        for (const TextSegment& s : line.segments) text += s.text;
        out.push_back(text);
    }
    return out;
}

}  // namespace

TEST(TextLayout, WrapsBeforeTheWordThatWouldCrossTheWidth) {
    // "one two three": widths 15, 15, 25 with 5-wide spaces; 40 holds "one two" (35) only.
    const TextLayout layout = TextLayout::Build(Plain("one two three"), 10, 1.0f, 40.0f);
    // The space at the break stays in the first line's text but is left out of its width.
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"one two ", "three"}));
    EXPECT_FLOAT_EQ(layout.lines[0].width, 35.0f);  // the trailing space hangs
    EXPECT_FLOAT_EQ(layout.width, 35.0f);
    EXPECT_FLOAT_EQ(layout.height, 24.0f);
}

TEST(TextLayout, BreaksAWordLongerThanALine) {
    // A width of 20 holds four characters of 5, so the word is cut after the fourth.
    const TextLayout layout = TextLayout::Build(Plain("abcdefgh"), 10, 1.0f, 20.0f);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"abcd", "efgh"}));
}

TEST(TextLayout, LineBreaksAndLineSpacing) {
    const TextLayout layout = TextLayout::Build(Plain("a\n\nb"), 10, 1.5f, std::nullopt);
    EXPECT_EQ(LineTexts(layout), (std::vector<std::string>{"a", "", "b"}));
    // The empty middle line counts in full: three lines of 12 * 1.5 = 18 make 54.
    EXPECT_FLOAT_EQ(layout.height, 3 * 12.0f * 1.5f);
}

TEST(TextLayout, WithoutAWrapWidthALineIsAsLongAsItsText) {
    const TextLayout layout = TextLayout::Build(Plain("one two three"), 10, 1.0f, std::nullopt);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.width, 65.0f);
}

TEST(TextLayout, CountsCharactersNotBytes) {
    // Six Cyrillic letters, twelve bytes.
    const TextLayout layout = TextLayout::Build(Plain("привет"), 10, 1.0f, std::nullopt);
    EXPECT_FLOAT_EQ(layout.width, 30.0f);
}

TEST(TextLayout, SegmentsKeepTheirRunsAndPlaces) {
    std::vector<TextRun> runs{TextRun{"ab ", Color{1, 0, 0, 1}, false, false, 10},
                              TextRun{"cd", Color{1, 1, 1, 1}, false, false, 20}};
    const TextLayout layout = TextLayout::Build(runs, 10, 1.0f, std::nullopt);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& segments = layout.lines[0].segments;
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].run, 1u);
    // The first run takes 3 * 5 = 15, its trailing space included, as it is not at a line's end.
    // The second has size 20, so its two characters are 10 wide each.
    EXPECT_FLOAT_EQ(segments[1].x, 15.0f);
    EXPECT_FLOAT_EQ(segments[1].width, 20.0f);
    EXPECT_FLOAT_EQ(layout.lines[0].height, 24.0f);  // the larger size sets the line's height
}

TEST(TextLayout, EmptyTextTakesNoRoom) {
    const TextLayout layout = TextLayout::Build({}, 10, 1.0f, 100.0f);
    // No runs give no lines at all, unlike the blank line between two breaks, which has a height.
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.height, 0.0f);
}

TEST(TextLayout, InstalledFontMeasuresAreUsed) {
    TextMetrics::Install(
        [](char32_t c, float size, bool) { return c == U'i' ? size * 0.25f : size; }, 2.0f);
    const TextLayout layout = TextLayout::Build(Plain("iw"), 10, 1.0f, std::nullopt);
    // Installed measures are shared by the whole program, so they are put back before anything
    // else lays out text. The layout already holds its numbers: 2.5 + 10 = 12.5 wide and 10 * 2 =
    // 20 high.
    TextMetrics::Reset();
    EXPECT_FLOAT_EQ(layout.width, 12.5f);
    EXPECT_FLOAT_EQ(layout.height, 20.0f);
}
