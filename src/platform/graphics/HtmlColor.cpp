/*
 * Turns colour text into four channels of 0 to 1 and back. Parsing splits on the first character:
 * without a '#' the text is looked up in the name table, with one its digits are decoded by
 * HexDigit. Text that fits neither way gives nullopt, so a caller can tell a bad colour from
 * black. Writing produces the eight-digit form, which the parser accepts.
 */
#include "platform/graphics/HtmlColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace {

struct NamedColor {
    // Must be lower case, because the lookup lowers only the text it is given.
    std::string_view name;
    uint32_t rgba;
};

// The names rich text and scene files accept, as the usual web colours.
constexpr std::array kNamed{
    NamedColor{"aqua", 0x00FFFFFF},      NamedColor{"black", 0x000000FF},
    NamedColor{"blue", 0x0000FFFF},      NamedColor{"brown", 0xA52A2AFF},
    NamedColor{"cyan", 0x00FFFFFF},      NamedColor{"darkblue", 0x0000A0FF},
    NamedColor{"fuchsia", 0xFF00FFFF},   NamedColor{"green", 0x008000FF},
    NamedColor{"grey", 0x808080FF},      NamedColor{"gray", 0x808080FF},
    NamedColor{"lightblue", 0xADD8E6FF}, NamedColor{"lime", 0x00FF00FF},
    NamedColor{"magenta", 0xFF00FFFF},   NamedColor{"maroon", 0x800000FF},
    NamedColor{"navy", 0x000080FF},      NamedColor{"olive", 0x808000FF},
    NamedColor{"orange", 0xFFA500FF},    NamedColor{"purple", 0x800080FF},
    NamedColor{"red", 0xFF0000FF},       NamedColor{"silver", 0xC0C0C0FF},
    NamedColor{"teal", 0x008080FF},      NamedColor{"white", 0xFFFFFFFF},
    NamedColor{"yellow", 0xFFFF00FF},    NamedColor{"clear", 0x00000000},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Not a hexadecimal digit; the parser tests for a negative value.
    return -1;
}

Color FromRgba(uint32_t v) {
    // Red sits in the top byte and alpha in the lowest: 0xFFA500FF gives 1, 165 / 255, 0 and 1.
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        for (const NamedColor& n : kNamed)
            if (std::equal(text.begin(), text.end(), n.name.begin(), n.name.end(),
                           [](char a, char b) {
                               // The cast matters because tolower is undefined for negative char
                               // values other than EOF.
                               return std::tolower(static_cast<unsigned char>(a)) == b;
                           }))
                return FromRgba(n.rgba);
        return std::nullopt;
    }
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    std::array<int, 8> digits{};
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Short forms repeat each digit: "#F80" is "#FF8800".
    const bool shortForm = hex.size() <= 4;
    // Three or six digits give three channels, so alpha keeps the 1 it starts with.
    const size_t channels = shortForm ? hex.size() : hex.size() / 2;
    std::array<float, 4> c{0, 0, 0, 1};
    for (size_t i = 0; i < channels; ++i) {
        // Multiplying by 17 repeats a digit: 8 becomes 136, which is 0x88, and F becomes 255.
        const int value = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        c[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::string ToHtmlColor(Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (float v : {color.r, color.g, color.b, color.a}) {
        // Clamping first keeps the byte within two digits. A channel of 0.5 is 127.5, which rounds
        // to 128 and is written "80".
        const int byte = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}
