/*
 * Feeds key, kind and value, in that order, through one running hash and returns its 64 bits as a
 * signed integer, the form SQLite holds. Changing the order or a width makes entries already
 * stored fail their check.
 */
#include "platform/prefs/PrefsChecksum.h"

#include <bit>
#include <cmath>

namespace {
struct Fnv {
    uint64_t h = 14695981039346656037ull;
    void Byte(uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    }
    void Word(uint64_t w) {
        // Low byte first by shifting, so the sum does not depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(w >> (8 * i)));
    }
    void Text(std::string_view s) {
        // The length goes in first, so the end of the key cannot shift into what follows it.
        Word(s.size());
        for (char c : s) Byte(static_cast<uint8_t>(c));
    }
};
}  // namespace

int64_t PrefsChecksum(std::string_view key, const PrefsValue& value) {
    Fnv f;
    f.Text(key);
    f.Byte(static_cast<uint8_t>(KindOf(value)));
    switch (KindOf(value)) {
        case PrefsKind::Int:
            // Widening keeps the sign: -1 is summed as eight 0xff bytes.
            f.Word(static_cast<uint64_t>(static_cast<int64_t>(std::get<int>(value))));
            break;
        case PrefsKind::Float: {
            // A NaN is stored as NULL, so every NaN sums the same.
            const float v = std::get<float>(value);
            f.Word(std::isnan(v) ? 0x7ff8000000000001ull
                                 : std::bit_cast<uint64_t>(static_cast<double>(v)));
            break;
        }
        case PrefsKind::String:
            f.Text(std::get<std::string>(value));
            break;
    }
    return std::bit_cast<int64_t>(f.h);
}
