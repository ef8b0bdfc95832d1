#pragma once

#include <array>
#include <optional>
#include <string_view>

// The keys and mouse buttons the game reads. Mouse buttons are keys too, so that one set of
// held / went-down / went-up queries serves both.
enum class Key {
    Space,
    Escape,
    E,
    Q,
    W,
    A,
    S,
    D,
    U,
    P,
    LeftShift,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Return,
    Mouse0,
    Mouse1,
    Mouse2,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Mouse2) + 1;

inline constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "Space",      "Escape", "E",      "Q",         "W",       "A",         "S",
    "D",          "U",      "P",      "LeftShift", "UpArrow", "DownArrow", "LeftArrow",
    "RightArrow", "Return", "Mouse0", "Mouse1",    "Mouse2",
};

// The name of a key as input scripts write it: the enumerator's own spelling ("LeftShift").
std::string_view KeyName(Key key);

// Case-sensitive inverse of KeyName; nothing for a name that is not a key.
std::optional<Key> KeyFromName(std::string_view name);
