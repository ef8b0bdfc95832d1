#include "dialogue/graph/LanguageDisplayName.h"

#include <array>
#include <string_view>

namespace COLLOQUY {

namespace {
// By value, 0 … 41. The names of Russian, Serbo-Croatian and Ukrainian begin with a Latin capital
// (P, C, Y) followed by Cyrillic letters, as the languages menu has always shown them.
constexpr std::array<std::string_view, 42> kDisplayNames{
    "Afrikane",         "عربى",           "Euskara",     "Беларуская",      "български",
    "Català",           "中国语",         "Český jazyk", "Dansk",           "Nederlands",
    "English",          "Eestlane",       "Føroyskt",    "Suomi",           "Français",
    "Deutsch",          "Ελληνικά",       "עברית",       "Magyar nyelv",    "íslenska",
    "Bahasa Indonesia", "Italiano",       "日本語",      "조선말",          "Latviešu",
    "lietuvių kalba",   "Norsk",          "Polski",      "Português",       "Limba română",
    "Pусский язык",     "Cрпскохрватски", "Slovenčina",  "Slovenščina",     "Español",
    "Svenska",          "ภาษาไทย",        "Türkçe",      "Yкраїнська мова", "Tiếng Việt",
    "中国语 简体字",    "中国语 繁體字",
};
}  // namespace

std::string LanguageDisplayName(SystemLanguage language) {
    const auto value = static_cast<int32_t>(language);
    if (value >= 0 && static_cast<size_t>(value) < kDisplayNames.size())
        return std::string(kDisplayNames[static_cast<size_t>(value)]);
    return SystemLanguageName(language);
}

}  // namespace COLLOQUY
