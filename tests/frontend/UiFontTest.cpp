#include "frontend/UiFont.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"

namespace {

void CollectStrings(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_structured())
        for (const auto& item : j) CollectStrings(item, out);
}

std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

// Every text the shipped content can put on screen (labels, dialogue lines in both languages,
// speaker names, answers) has a glyph in both faces of the atlas, so nothing is drawn as "?".
TEST(UiFontTest, EveryTextOfTheShippedAssetsHasItsGlyphs) {
    if (!std::filesystem::exists(UiFont::kRegularFile)) GTEST_SKIP() << "no DejaVu fonts";
    ImGui::CreateContext();
    {
        UiFont font;
        font.Load();
        EXPECT_EQ(font.Missing("Dzień dobry, Łódź! Zażółć gęślą jaźń"), U"");
        EXPECT_EQ(font.Missing("中"), U"中");  // not in the atlas: the check can fail
        size_t texts = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(Assets::Root())) {
            if (e.path().extension() != ".json") continue;
            std::vector<std::string> strings;
            CollectStrings(Assets::ReadJson(e.path()), strings);
            for (const std::string& s : strings) {
                ++texts;
                std::string shown;
                for (char32_t c : font.Missing(s)) shown += Utf8(c);
                EXPECT_EQ(shown, "") << Assets::Display(e.path()) << ": \"" << s << "\"";
            }
        }
        EXPECT_GT(texts, 100u);
    }
    ImGui::DestroyContext();
}
