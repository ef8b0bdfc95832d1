#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <fstream>
#include <iterator>
#include <numeric>
#include <thread>
#include <vector>

#include "frontend/OpenAlSoundOutput.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "support/TempDir.h"

// What the player hears, recorded through OpenAL Soft's wave-file driver: the island's music
// synthesised by FluidSynth with a sound effect over it. The recording must be loud enough to hear
// and spread over many frequencies, as music is and a single tone is not.
namespace {

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1;
            for (size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Records `seconds` of the island's music and a pick sound into `file`, in a process of its
// own: OpenAL Soft reads its driver settings once per process.
void Record(const std::filesystem::path& dir, const std::filesystem::path& file, double seconds) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::ofstream(dir / "alsoft.conf")
            << "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\n[wave]\nfile = "
            << file.string() << "\n";
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        int code = 1;
        if (auto out = OpenAlSoundOutput::Open()) {
            out->Start(1, AudioClip::Find("music/island.mid"), VoiceParams{}, 0, true);
            out->Start(2, AudioClip::Find("audio/pick.wav"), VoiceParams{}, 0, false);
            const auto end =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end) {
                out->Pump();
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            code = 0;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the wave driver did not open";
}

// How a stretch of sound spreads over frequencies.
struct Spectrum {
    double rms = 0;
    double nearPeak = 0;  // the share of power within three bins of the strongest
    int peaks = 0;        // local maxima above 0.1 % of the strongest
};

Spectrum Analyse(const PcmSound& pcm, double fromSeconds) {
    constexpr size_t kWindow = 16384;
    const size_t start = static_cast<size_t>(fromSeconds * pcm.sampleRate);
    std::vector<std::complex<double>> signal(kWindow);
    double energy = 0;
    for (size_t i = 0; i < kWindow; ++i) {
        double v = 0;
        for (int c = 0; c < pcm.channels; ++c)
            v += pcm.samples[(start + i) * static_cast<size_t>(pcm.channels) + c];
        v /= pcm.channels * 32768.0;
        energy += v * v;
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / kWindow);
        signal[i] = v * hann;
    }
    Spectrum s;
    s.rms = std::sqrt(energy / kWindow);
    Fft(signal);
    std::vector<double> power(kWindow / 2);
    for (size_t k = 1; k < power.size(); ++k) power[k] = std::norm(signal[k]);
    const double total = std::accumulate(power.begin(), power.end(), 0.0);
    const size_t peak =
        static_cast<size_t>(std::max_element(power.begin(), power.end()) - power.begin());
    double near = 0;
    for (size_t k = peak > 3 ? peak - 3 : 1; k <= std::min(power.size() - 1, peak + 3); ++k)
        near += power[k];
    s.nearPeak = near / total;
    for (size_t k = 2; k + 1 < power.size(); ++k)
        if (power[k] > power[k - 1] && power[k] >= power[k + 1] && power[k] > power[peak] * 0.001)
            ++s.peaks;
    return s;
}

}  // namespace

TEST(MusicRecording, HoldsMusicAndEffectsNotASingleTone) {
    const std::filesystem::path dir = MakeTempDir("recording");
    const std::filesystem::path file = dir / "heard.wav";
    Record(dir, file, 4.0);
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    const PcmSound pcm = ReadWav(bytes, file.string());
    std::filesystem::remove_all(dir);
    ASSERT_GT(pcm.frames, static_cast<size_t>(pcm.sampleRate) * 2);

    // A sine puts nearly all its power beside its peak; music and effects spread it over many
    // notes and noises. The first stretch holds the pick sound over the music. The recording
    // runs in real time, so a busy machine may leave a gap: most later stretches must pass.
    // The device records from the moment it opens, before the synthesiser has loaded its
    // sound font, so the stretches are counted from the first sound.
    size_t onset = 0;
    while (onset < pcm.samples.size() && std::abs(pcm.samples[onset]) < 300) ++onset;
    const size_t onsetFrame = onset / pcm.channels;  // the sample frame, all channels at once
    const double heardFrom = static_cast<double>(onsetFrame) / pcm.sampleRate;
    ASSERT_LT(heardFrom, 1.5) << "nothing heard for 1.5 s";
    auto heard = [](const Spectrum& s) { return s.rms > 0.01 && s.nearPeak < 0.9 && s.peaks > 4; };
    const Spectrum first = Analyse(pcm, heardFrom);
    EXPECT_TRUE(heard(first)) << "rms " << first.rms << ", near the peak " << first.nearPeak
                              << ", peaks " << first.peaks;
    int passed = 0, stretches = 0;
    for (double from = heardFrom + 0.5;
         from + 0.4 < static_cast<double>(pcm.frames) / pcm.sampleRate; from += 0.25, ++stretches)
        passed += heard(Analyse(pcm, from));
    EXPECT_GE(passed * 3, stretches * 2) << passed << " of " << stretches << " stretches";
}

TEST(MusicRecording, TheAnalysisCallsASineOneTone) {
    const AudioClip& tone = AudioClip::Tone(440, 1);
    const Spectrum s = Analyse(tone.Pcm(), 0.1);
    EXPECT_GT(s.nearPeak, 0.99);
    EXPECT_LE(s.peaks, 1);
}
