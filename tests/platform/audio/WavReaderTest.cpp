/*
 * Feeds files made by WavBytes to ReadWav and checks the decoded sound or the error. Good files
 * cover the header fields, the conversion to signed 16-bit samples and the skipping of other
 * chunks. Bad files come from a table, each with a piece of text that the error's reason must
 * contain. Both tables drive parameterized tests, which take their names from the rows.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/WavReader.h"
#include "platform/core/ContentError.h"

namespace {

struct FormatCase {
    uint16_t channels;
    uint16_t bits;
    uint32_t rate;
    size_t frames;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.channels << " channels, " << c.bits << " bits";
}

class WavFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormats, FramesRateAndChannelsComeFromTheHeader) {
    const FormatCase c = GetParam();
    WavBytes w;
    w.channels = c.channels;
    w.bits = c.bits;
    w.rate = c.rate;
    // A stray byte past the last whole frame must be dropped, not read as part of a frame.
    const size_t frameBytes = c.channels * c.bits / 8u;
    // A one-byte frame gets no stray byte, since that would be a whole extra frame. Five frames of
    // 16-bit stereo make 5 × 4 + 1 = 21 bytes.
    w.data.assign(c.frames * frameBytes + (frameBytes > 1 ? 1 : 0), 0x80);
    const PcmSound pcm = ReadWav(w.Build(), "a.wav");
    EXPECT_EQ(pcm.channels, c.channels);
    EXPECT_EQ(pcm.sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(pcm.fileBitsPerSample, c.bits);
    EXPECT_EQ(pcm.frames, c.frames);
    EXPECT_EQ(pcm.samples.size(), c.frames * c.channels);
}

INSTANTIATE_TEST_SUITE_P(PcmLayouts, WavFormats,
                         ::testing::Values(FormatCase{1, 8, 8000, 100}, FormatCase{2, 8, 11025, 37},
                                           FormatCase{1, 16, 44100, 441},
                                           FormatCase{2, 16, 48000, 5}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores, so two rows with the same channels and bits would
                             // clash.
                             return std::to_string(info.param.channels) + "ch" +
                                    std::to_string(info.param.bits) + "bit";
                         });

TEST(WavReader, SamplesBecomeSigned16Bit) {
    WavBytes eight;
    eight.bits = 8;
    eight.data = {0, 128, 255};
    // Eight-bit samples are unsigned around 128, so each becomes (v - 128) × 256: 255 gives 127 ×
    // 256 = 32512.
    EXPECT_EQ(ReadWav(eight.Build(), "a.wav").samples, (std::vector<int16_t>{-32768, 0, 32512}));

    WavBytes sixteen;
    sixteen.data = {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80};  // 1, -1, -32768, little-endian
    EXPECT_EQ(ReadWav(sixteen.Build(), "a.wav").samples, (std::vector<int16_t>{1, -1, -32768}));
}

TEST(WavReader, SkipsUnknownChunksIncludingOddSizedOnes) {
    WavBytes w;
    // The three-byte body is followed by a pad byte; a reader that steps over three bytes instead
    // of four misses the next tag.
    w.extra = {{"LIST", {1, 2, 3}}, {"junk", {9, 9}}};
    w.data = {0x10, 0x00, 0x20, 0x00};
    const PcmSound pcm = ReadWav(w.Build(), "a.wav");
    EXPECT_EQ(pcm.samples, (std::vector<int16_t>{16, 32}));
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
};

std::vector<BadCase> BadFiles() {
    // Starts from a readable file with two 16-bit samples and applies one change, so each file
    // built here has a single fault to report.
    auto with = [](auto change) {
        WavBytes w;
        w.data = {0, 0, 0, 0};
        change(w);
        return w.Build();
    };
    std::vector<uint8_t> cut = with([](WavBytes&) {});
    // The size fields were written before the cut, so data still claims four bytes where two
    // remain.
    cut.resize(cut.size() - 2);  // the data chunk claims more than the file holds
    return {
        {"NotRiff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAV file"},
        {"TooShort", {'R', 'I', 'F', 'F'}, "not a WAV file"},
        {"NoFmt", with([](WavBytes& w) { w.writeFmt = false; }), "no fmt chunk"},
        {"NoData", with([](WavBytes& w) { w.writeData = false; }), "no data chunk"},
        {"FloatFormat", with([](WavBytes& w) { w.format = 3; }), "not uncompressed PCM"},
        {"TwentyFourBit", with([](WavBytes& w) { w.bits = 24; }), "24 bits per sample"},
        {"ThreeChannels", with([](WavBytes& w) { w.channels = 3; }), "3 channels"},
        {"ZeroRate", with([](WavBytes& w) { w.rate = 0; }), "sample rate 0"},
        {"BadBlockAlign", with([](WavBytes& w) { w.blockAlignOverride = 3; }), "block size"},
        {"CutShort", cut, "runs past the end"},
    };
}

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class WavBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavBadInput, IsAContentErrorNamingTheFile) {
    try {
        ReadWav(GetParam().bytes, "assets/audio/x.wav");
        FAIL() << "read without error";
    } catch (const ContentException& e) {
        EXPECT_EQ(e.error.file, "assets/audio/x.wav");
        // A substring is enough here, so the rest of the wording may change freely.
        EXPECT_NE(e.error.reason.find(GetParam().reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WavBadInput, ::testing::ValuesIn(BadFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
