/*
 * Turns a set of public fields into the bytes of a WAV file, in little-endian order. The defaults
 * describe 16-bit mono PCM at 8000 Hz; a test changes the fields it cares about, then calls Build,
 * which does not check them, so broken files can be made too.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes WAV files byte by byte, so tests can make exactly the header they want to read.
struct WavBytes {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    // Below zero, the block size is worked out from channels and bits; otherwise this value is
    // written instead.
    int blockAlignOverride = -1;
    std::vector<uint8_t> data;
    // Extra chunks written between fmt and data, as (tag, body).
    std::vector<std::pair<std::string, std::vector<uint8_t>>> extra;
    bool writeFmt = true;
    bool writeData = true;

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> out;
        auto tag = [&](const std::string& t) { out.insert(out.end(), t.begin(), t.end()); };
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto chunk = [&](const std::string& t, const std::vector<uint8_t>& body) {
            tag(t);
            u32(static_cast<uint32_t>(body.size()));
            out.insert(out.end(), body.begin(), body.end());
            // Chunks start on even offsets, so an odd body gets a pad byte that its size field
            // leaves out.
            if (body.size() % 2) out.push_back(0);
        };
        tag("RIFF");
        u32(0);  // patched below
        tag("WAVE");
        if (writeFmt) {
            tag("fmt ");
            u32(16);
            u16(format);
            u16(channels);
            u32(rate);
            const uint16_t align = blockAlignOverride >= 0
                                       ? static_cast<uint16_t>(blockAlignOverride)
                                       : uint16_t(channels * bits / 8);
            // Bytes per second, which follows an overridden block size as well.
            u32(rate * align);
            u16(align);
            u16(bits);
        }
        for (const auto& [t, body] : extra) chunk(t, body);
        if (writeData) chunk("data", data);
        // The RIFF size leaves out its own eight bytes of tag and size: a 48-byte file says 40.
        const uint32_t riff = static_cast<uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
        return out;
    }
};
