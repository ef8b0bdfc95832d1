/*
 * Decodes a WAV file into interleaved 16-bit samples. ReadWav walks the chunks, keeping the format
 * fields and a view of the sample data and passing over chunks with other tags. The values are
 * checked after the walk, so fmt and data may come in either order, and conversion starts only
 * once they agree with each other.
 */
#include "platform/audio/WavReader.h"

#include <optional>

#include "platform/core/ContentError.h"

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Reads little-endian whatever the host's byte order. There is no bounds check: the caller makes
// sure the bytes are there.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
bool TagIs(std::span<const uint8_t> b, size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<uint8_t>(tag[i])) return false;
    return true;
}

struct Format {
    uint16_t channels;
    uint32_t sampleRate;
    uint16_t blockAlign;
    uint16_t bits;
};

}  // namespace

PcmSound ReadWav(std::span<const uint8_t> bytes, const std::string& file) {
    // An empty place stands for the file as a whole; ContentError prints it as "/".
    auto fail = [&](const std::string& place, const std::string& why) {
        throw ContentException({file, place, why});
    };
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE"))
        fail("", "not a WAV file (no RIFF/WAVE header)");

    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    // Chunks follow the header one after another, each padded to an even length.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = ReadU32(bytes, at + 4);
        const size_t body = at + 8;
        const std::string tag(reinterpret_cast<const char*>(&bytes[at]), 4);
        // The loop condition keeps `body` within the file, so the subtraction cannot wrap, and the
        // subspan taken for data stays in range.
        if (size > bytes.size() - body) fail(tag + " chunk", "runs past the end of the file");
        if (tag == "fmt ") {
            if (size < 16) fail("fmt chunk", "too short");
            uint16_t code = ReadU16(bytes, body);
            // The extensible header carries the real format in the first bytes of its sub-format.
            if (code == kFormatExtensible && size >= 26) code = ReadU16(bytes, body + 24);
            if (code != kFormatPcm)
                fail("fmt chunk", "format " + std::to_string(code) + " is not uncompressed PCM");
            format = Format{ReadU16(bytes, body + 2), ReadU32(bytes, body + 4),
                            ReadU16(bytes, body + 12), ReadU16(bytes, body + 14)};
        } else if (tag == "data") {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // A chunk of 5 bytes advances by 6. If the file ends without the padding byte, `at` lands
        // one past the end and the loop stops.
        at = body + size + (size & 1u);
    }
    if (!format) fail("", "no fmt chunk");
    if (!haveData) fail("", "no data chunk");
    if (format->channels != 1 && format->channels != 2)
        fail("fmt chunk",
             std::to_string(format->channels) + " channels; only mono and stereo are supported");
    if (format->bits != 8 && format->bits != 16)
        fail("fmt chunk",
             std::to_string(format->bits) + " bits per sample; only 8 and 16 are supported");
    if (format->sampleRate == 0) fail("fmt chunk", "sample rate 0");
    // For 16-bit stereo this must be 2 * 16 / 8 = 4. Channels and bits are already known to be
    // nonzero, so a matching block size is too, and the frame count below can divide by it.
    if (format->blockAlign != format->channels * format->bits / 8)
        fail("fmt chunk", "block size does not match channels and sample size");

    PcmSound pcm;
    pcm.channels = format->channels;
    pcm.sampleRate = static_cast<int>(format->sampleRate);
    pcm.fileBitsPerSample = format->bits;
    // A trailing partial frame is dropped, as players do.
    pcm.frames = data.size() / format->blockAlign;
    const size_t count = pcm.frames * format->channels;
    pcm.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned with silence at 128, so they are centred and then scaled: 0
        // becomes -32768, 128 becomes 0 and 255 becomes 32512.
        if (format->bits == 8)
            pcm.samples[i] = static_cast<int16_t>((int(data[i]) - 128) * 256);
        else
            pcm.samples[i] = static_cast<int16_t>(ReadU16(data, i * 2));
    }
    return pcm;
}
