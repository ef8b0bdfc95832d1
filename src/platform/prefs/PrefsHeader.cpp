/*
 * Compares fixed positions in a file's first 100 bytes with the values SQLite can have written
 * there, and returns text naming the first mismatch.
 */
#include "platform/prefs/PrefsHeader.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
// Joins n bytes, high byte first: 0x10 0x00 at offset 16 gives 0x10 * 256 + 0 = 4096. With n above
// 4 the high bytes would be shifted out.
uint32_t Big(const std::array<unsigned char, 100>& h, size_t at, size_t n) {
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | h[at + i];
    return v;
}
}  // namespace

std::string PrefsHeaderProblem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";  // missing or unreadable: opening says which
    std::array<unsigned char, 100> h{};
    in.read(reinterpret_cast<char*>(h.data()), h.size());
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0) return "";
    // The 16th byte compared is the literal's terminating zero, which belongs to the signature.
    if (got < 16 || std::memcmp(h.data(), "SQLite format 3", 16) != 0)
        return "it is not an SQLite file";
    if (got < h.size()) return "it is cut short inside its header";
    const uint32_t pageSize = Big(h, 16, 2);
    // A stored 1 stands for 65536, which two bytes cannot hold. Otherwise only powers of two pass:
    // 4096 & 4095 is 0, but 1000 & 999 is 992.
    const bool pageOk =
        pageSize == 1 || (pageSize >= 512 && pageSize <= 32768 && (pageSize & (pageSize - 1)) == 0);
    auto damaged = [](int offset) {
        return "its header is damaged (byte " + std::to_string(offset) + ")";
    };
    if (!pageOk) return damaged(16);
    for (int at : {18, 19})
        if (h[at] != 1 && h[at] != 2) return damaged(at);  // the journal modes SQLite knows
    if (h[21] != 64) return damaged(21);
    if (h[22] != 32) return damaged(22);
    if (h[23] != 32) return damaged(23);
    const uint32_t schemaFormat = Big(h, 44, 4);
    // The offset reported is the low byte of the four-byte field, 44 + 3.
    if (schemaFormat > 4) return damaged(47);  // 0 while a file has no schema yet
    const uint32_t encoding = Big(h, 56, 4);
    if (encoding > 3) return damaged(59);
    for (int at = 72; at < 92; ++at)
        if (h[at] != 0) return damaged(at);
    return "";
}
