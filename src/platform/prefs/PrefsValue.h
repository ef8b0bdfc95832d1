#pragma once

#include <string>
#include <string_view>
#include <variant>

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

// The three kinds a stored value can have, in the order of PrefsValue's alternatives.
enum class PrefsKind { Int, Float, String };

using PrefsValue = std::variant<int, float, std::string>;

// One stored key with its value, as the listing for tools gives it.
struct PrefsEntry {
    std::string key;
    PrefsValue value;

    bool operator==(const PrefsEntry&) const = default;
};

inline PrefsKind KindOf(const PrefsValue& value) {
    return static_cast<PrefsKind>(value.index());
}

// "int", "float" or "string": the words the prefs command reads and prints.
std::string_view PrefsKindName(PrefsKind kind);

// A value as text for tools and the trace. Floats get the shortest text that reads back to the
// same float, so printing and parsing again never changes a stored value.
std::string FormatPrefsValue(const PrefsValue& value);
