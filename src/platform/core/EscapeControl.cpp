/*
 * Rewrites control characters as visible escapes and copies every other byte unchanged, returning
 * early when there is nothing to escape.
 */
#include "platform/core/EscapeControl.h"

#include <algorithm>

namespace {
bool IsControl(char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}
}  // namespace

std::string EscapeControl(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), IsControl)) return std::string(text);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (!IsControl(c)) {
            out += c;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const auto u = static_cast<unsigned char>(c);
                out += "\\x";
                // High digit first: ESC, 0x1b, gives '1' then 'b'.
                out += kHex[u >> 4];
                out += kHex[u & 15];
            }
        }
    }
    return out;
}
