/*
 * Turns kinds and values into text, choosing the conversion by the alternative the variant holds.
 */
#include "platform/prefs/PrefsValue.h"

#include <charconv>

std::string_view PrefsKindName(PrefsKind kind) {
    switch (kind) {
        case PrefsKind::Int:
            return "int";
        case PrefsKind::Float:
            return "float";
        case PrefsKind::String:
            return "string";
    }
    // Reached only for a number cast to PrefsKind that matches none of its names.
    return "?";
}

std::string FormatPrefsValue(const PrefsValue& value) {
    // Large enough for any int and for the longest shortest-form float ("-1.17549435e-38").
    char buffer[32];
    char* end = buffer;
    switch (KindOf(value)) {
        case PrefsKind::Int:
            end = std::to_chars(buffer, buffer + sizeof buffer, std::get<int>(value)).ptr;
            break;
        case PrefsKind::Float:
            end = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value)).ptr;
            break;
        case PrefsKind::String:
            return std::get<std::string>(value);
    }
    // to_chars writes no terminating zero, so the returned end pointer sets the length: 0.1f fills
    // three characters, "0.1".
    return std::string(buffer, end);
}
