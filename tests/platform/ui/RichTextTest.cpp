/*
 * Checks that ParseRichText turns markup into runs of evenly styled text, starting from a base
 * colour and font size. Most cases go through ExpectRuns, which parses a string and compares the
 * runs one by one with a table. Malformed markup is not an error: it comes back as visible text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kOrange{1, 136.0f / 255.0f, 0, 1};

// A compact picture of runs: text, colour as #RRGGBBAA-ish marks and style letters.
struct Expected {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    // Equal to the base size ExpectRuns passes to the parser, so a row names a size only where a
    // tag changes it.
    int size = 14;
};

void ExpectRuns(const std::string& markup, const std::vector<Expected>& expected,
                Color base = kWhite) {
    const auto runs = ParseRichText(markup, base, 14);
    // A fatal check, because the loop indexes both lists by the same i. It leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(runs.size(), expected.size()) << markup;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(markup + " run " + std::to_string(i));
        EXPECT_EQ(runs[i].text, expected[i].text);
        // Channels are compared with a tolerance, since hex values become fractions of 255, such
        // as 136 / 255.
        EXPECT_NEAR(runs[i].color.r, expected[i].color.r, 1e-6f);
        EXPECT_NEAR(runs[i].color.g, expected[i].color.g, 1e-6f);
        EXPECT_NEAR(runs[i].color.b, expected[i].color.b, 1e-6f);
        EXPECT_NEAR(runs[i].color.a, expected[i].color.a, 1e-6f);
        EXPECT_EQ(runs[i].bold, expected[i].bold);
        EXPECT_EQ(runs[i].italic, expected[i].italic);
        EXPECT_EQ(runs[i].fontSize, expected[i].size);
    }
}

}  // namespace

TEST(RichText, SpeakerPrefixShowsTheNameInItsColour) {
    // The dialogue screen's line: a coloured speaker prefix, then the line in the label's colour.
    ExpectRuns("<color=#FF8800>Gribman: </color>Hello there",
               {{"Gribman: ", kOrange}, {"Hello there", kWhite}});
}

TEST(RichText, ColourValuesInEveryForm) {
    ExpectRuns("<color=red>a</color>", {{"a", kRed}});
    ExpectRuns("<color=\"#ff0000\">a</color>", {{"a", kRed}});
    ExpectRuns("<color=#FF000080>a</color>", {{"a", Color{1, 0, 0, 128.0f / 255.0f}}});
}

TEST(RichText, TagColourAlphaFollowsTheLabel) {
    const Color halfWhite{1, 1, 1, 0.5f};
    // The tag names no alpha, so y keeps the label's 0.5 instead of turning opaque.
    ExpectRuns("x<color=red>y</color>", {{"x", halfWhite}, {"y", Color{1, 0, 0, 0.5f}}}, halfWhite);
}

TEST(RichText, TagsNestAndCloseTheLatestOfTheirKind) {
    // Closing the inner colour goes back to red, the colour still open around it, and not to the
    // base white. Bold is tracked apart from colour, so d stays bold after that close.
    ExpectRuns("<color=red>a<b>b<color=#FF8800>c</color>d</b>e</color>f", {{"a", kRed},
                                                                           {"b", kRed, true},
                                                                           {"c", kOrange, true},
                                                                           {"d", kRed, true},
                                                                           {"e", kRed},
                                                                           {"f", kWhite}});
    ExpectRuns("<i>x<size=30>y</size></i>",
               {{"x", kWhite, false, true}, {"y", kWhite, false, true, 30}});
}

TEST(RichText, UnclosedTagRunsToTheEnd) {
    ExpectRuns("a<color=red>b and more", {{"a", kWhite}, {"b and more", kRed}});
}

TEST(RichText, AnythingButAWellFormedTagIsShownAsWritten) {
    const std::vector<std::string> literal{
        "a</color>b",          // closing with nothing open
        "<color=#GG0000>x",    // bad value
        "<colour=red>x",       // unknown tag
        "<size=big>x",         // bad size
        "<size=0>x",           // no size
        "<b=1>x",              // bold takes no value
        "2 < 3 and 4 > 1",     // not a tag at all
        "open < without end",  // no closing bracket
    };
    // One run must hold the whole string, brackets included, in the base style: a rejected tag
    // neither disappears nor splits the text around it.
    for (const std::string& s : literal) ExpectRuns(s, {{s, kWhite}});
}

TEST(RichText, StyleNeighboursMergeAndEmptyRunsDrop) {
    // Runs merge by the style they end up with, not by their tags: white equals the base colour,
    // so a and b join, and the two bold pieces join as well. The empty bold pair leaves no run.
    ExpectRuns("<b></b>a<color=white>b</color><b>c</b><b>d</b>",
               {{"ab", kWhite}, {"cd", kWhite, true}});
    EXPECT_TRUE(ParseRichText("<color=red></color>", kWhite, 14).empty());
    EXPECT_EQ(JoinRuns(ParseRichText("<b>Gate</b> is <color=red>closed</color>", kWhite, 14)),
              "Gate is closed");
}
