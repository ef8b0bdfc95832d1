#include "platform/input/Key.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Space",      "Escape", "E",      "Q",         "W",       "A",         "S",
    "D",          "U",      "P",      "LeftShift", "UpArrow", "DownArrow", "LeftArrow",
    "RightArrow", "Return", "Mouse0", "Mouse1",    "Mouse2",
};

}  // namespace

std::string_view KeyName(Key key) {
    auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Key>(i);
    }
    return std::nullopt;
}
