/*
 * Maps a language's number to its name by table index, falling back to the digits of unnamed
 * values.
 */
#include "dialogue/graph/SystemLanguage.h"

std::string SystemLanguageName(SystemLanguage language) {
    const auto value = static_cast<int32_t>(language);
    const auto& names = EnumNames<SystemLanguage>::names;
    if (value >= 0 && static_cast<size_t>(value) < names.size())
        return names[static_cast<size_t>(value)];
    return std::to_string(value);
}
