/*
 * Checks turning HTML colour text into float channels and back. A table of texts drives the parser
 * through accepted and refused forms, and a plain test covers the writer, its clamping and the
 * loss in a round trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/graphics/HtmlColor.h"

namespace {

struct ColorCase {
    std::string text;
    // Empty means the parser must refuse the text.
    std::optional<Color> expected;
};

class HtmlColorParse : public ::testing::TestWithParam<ColorCase> {};

constexpr float k80 = 128.0f / 255.0f;

}  // namespace

TEST_P(HtmlColorParse, ReadsWhatPeopleWrite) {
    const ColorCase& c = GetParam();
    const auto parsed = ParseHtmlColor(c.text);
    // Stops the case on a mismatch, so the reads below find either two colours or none.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (!parsed) return;
    EXPECT_NEAR(parsed->r, c.expected->r, 1e-6f) << c.text;
    EXPECT_NEAR(parsed->g, c.expected->g, 1e-6f) << c.text;
    EXPECT_NEAR(parsed->b, c.expected->b, 1e-6f) << c.text;
    EXPECT_NEAR(parsed->a, c.expected->a, 1e-6f) << c.text;
}

// Short forms double each digit, so the 8 in "#F008" is 0x88 = 136. Without alpha digits alpha is
// 1. Names match in either case but only whole.
INSTANTIATE_TEST_SUITE_P(
    Forms, HtmlColorParse,
    ::testing::Values(ColorCase{"#FF8000", Color{1, k80, 0, 1}},
                      ColorCase{"#ff800080", Color{1, k80, 0, k80}},
                      ColorCase{"#F00", Color{1, 0, 0, 1}},
                      ColorCase{"#F008", Color{1, 0, 0, 136.0f / 255.0f}},
                      ColorCase{"red", Color{1, 0, 0, 1}}, ColorCase{"WHITE", Color{1, 1, 1, 1}},
                      ColorCase{"orange", Color{1, 165.0f / 255.0f, 0, 1}},
                      ColorCase{"#12345", std::nullopt}, ColorCase{"#GG0000", std::nullopt},
                      ColorCase{"FF0000", std::nullopt}, ColorCase{"reddish", std::nullopt},
                      ColorCase{"", std::nullopt}, ColorCase{"#", std::nullopt}));

TEST(HtmlColor, WritesEightUppercaseDigitsThatReadBack) {
    EXPECT_EQ(ToHtmlColor(Color{0.8f, 0.8f, 0.8f, 1.0f}), "#CCCCCCFF");
    // Channels are held to 0..1 first; 0.5 * 255 = 127.5 then rounds up to 128, written 80.
    EXPECT_EQ(ToHtmlColor(Color{2.0f, -1.0f, 0.5f, 0.0f}), "#FF008000");
    const Color back = *ParseHtmlColor(ToHtmlColor(Color{0.2f, 0.4f, 0.6f, 0.8f}));
    // Rounding to 8 bits moves a channel by half a step at most.
    EXPECT_NEAR(back.g, 0.4f, 0.5f / 255.0f);
    EXPECT_NEAR(back.a, 0.8f, 0.5f / 255.0f);
}
