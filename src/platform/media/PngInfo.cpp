/*
 * Checks that an image file is a PNG by its first 24 bytes and takes its size from there, without
 * decoding pixels.
 */
#include "platform/media/PngInfo.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"

namespace {
constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The most significant byte comes first: 00 00 01 00 gives 256.
uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
}  // namespace

PngInfo PngInfo::Read(const std::filesystem::path& file) {
    const std::string shown = Assets::Display(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentException({shown, "", "cannot be read"});
    // Signature, then the IHDR chunk: length, type, width, height.
    std::array<uint8_t, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    // A file shorter than 24 bytes fails on the count, before the size fields are looked at.
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(kSignature.begin(), kSignature.end(), head.begin()))
        throw ContentException({shown, "", "not a PNG image"});
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        throw ContentException({shown, "", "PNG image without its IHDR header"});
    const uint32_t w = BigEndian32(&head[16]);
    const uint32_t h = BigEndian32(&head[20]);
    // The cap of 16777216 also means the casts to int below cannot overflow.
    if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24)
        throw ContentException({shown, "", "PNG image of impossible size"});
    return {static_cast<int>(w), static_cast<int>(h)};
}
