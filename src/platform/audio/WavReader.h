#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Uncompressed sound decoded from a WAV file: interleaved signed 16-bit samples whatever the
// file's own sample size, so the output never needs to know how a clip was stored.
struct PcmSound {
    int channels = 1;
    int sampleRate = 44100;
    int fileBitsPerSample = 16;
    size_t frames = 0;
    std::vector<int16_t> samples;  // frames * channels
};

// Reads a RIFF/WAVE file held in memory: PCM with 8 or 16 bits per sample, one or two channels.
// Anything else (compressed formats, other sample sizes, a file cut short) throws a
// ContentException naming `file` and the chunk at fault.
PcmSound ReadWav(std::span<const uint8_t> bytes, const std::string& file);
