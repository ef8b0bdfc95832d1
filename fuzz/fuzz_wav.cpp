// WAV files: the reader sees the bytes of a file as they are.
#include <cstdint>
#include <span>

#include "platform/audio/WavReader.h"
#include "platform/core/ContentError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const PcmSound pcm = ReadWav(std::span<const uint8_t>(data, size), "fuzz.wav");
        // What the reader promises: whole frames of the stated channels.
        if (pcm.samples.size() != pcm.frames * pcm.channels) __builtin_trap();
    } catch (const ContentException&) {
    }
    return 0;
}
