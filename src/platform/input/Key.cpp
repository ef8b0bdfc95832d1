/*
 * Converts between keys and their names by position in kKeyNames, whose order must therefore match
 * the enum.
 */
#include "platform/input/Key.h"

std::string_view KeyName(Key key) {
    auto index = static_cast<std::size_t>(key);
    return index < kKeyNames.size() ? kKeyNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}
