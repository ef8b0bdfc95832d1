/*
 * Supplies sounds by name, either loaded from a file through Assets or generated as a sine tone.
 * Find sends names beginning with "tone:" to a table of tones kept here and everything else to the
 * asset loader. A tone is created with only its format and frame count, so its length is known at
 * once; Pcm fills in the samples on the first request.
 */
#include "platform/audio/AudioClip.h"

#include <charconv>
#include <cmath>
#include <map>
#include <numbers>

#include "platform/core/ContentError.h"
#include "platform/core/FileRead.h"

namespace {

// At this rate the frequency limit below is 11025 Hz, and the longest tone has 13230000 samples of
// two bytes, about 26 MB.
constexpr int kToneRate = 22050;
constexpr float kToneAmplitude = 0.25f;
// A short fade at both ends keeps a tone from clicking.
constexpr float kToneFadeSeconds = 0.005f;
// A tone is a placeholder sound, never a soundtrack: a few minutes at most keeps a typo such as
// tone:880:86400 from taking gigabytes. Above half the sample rate a sine cannot be represented.
constexpr float kToneMaxSeconds = 600.0f;
constexpr float kToneMaxFrequency = kToneRate / 2.0f;

// Holds the clips through pointers, so references handed out stay valid as more tones are added.
std::map<std::string, std::unique_ptr<AudioClip>>& Tones() {
    static std::map<std::string, std::unique_ptr<AudioClip>> tones;
    return tones;
}

// Samples of a sine with a short fade at both ends. The sine comes from the recurrence
// sin((n+1)w) = 2 cos(w) sin(nw) - sin((n-1)w), set right from the exact values every block so
// that rounding cannot build up: a few additions a sample instead of a call to std::sin.
void FillTone(PcmSound& pcm, double frequency) {
    constexpr size_t kBlock = 1024;
    pcm.samples.resize(pcm.frames);
    const double step = 2.0 * std::numbers::pi * frequency / pcm.sampleRate;
    const double twiceCos = 2.0 * std::cos(step);
    // At 22050 samples a second the fade is 110.25 frames long. The lower bound of 1 avoids
    // dividing by a tiny number at very low rates.
    const double fadeFrames = std::max(1.0, static_cast<double>(kToneFadeSeconds) * pcm.sampleRate);
    const double peak = 32767.0 * kToneAmplitude;
    double previous = 0, current = 0;
    for (size_t i = 0; i < pcm.frames; ++i) {
        // The first block begins with current = 0 and previous = -sin(w), from which the
        // recurrence gives sin(w) as the next sample.
        if (i % kBlock == 0) {
            current = std::sin(step * static_cast<double>(i));
            previous = std::sin(step * (static_cast<double>(i) - 1.0));
        }
        const double fromEnd = static_cast<double>(pcm.frames - 1 - i);
        // The smallest of the three wins, so a tone too short for two full fades rises and falls
        // without ever reaching its peak. The first and last samples are always silent.
        const double fade =
            std::min({1.0, static_cast<double>(i) / fadeFrames, fromEnd / fadeFrames});
        const double v = peak * fade * current;
        pcm.samples[i] = static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);  // to the nearest
        const double next = twiceCos * current - previous;
        previous = current;
        current = next;
    }
}

// Accepts the text only if all of it is one number, so "0.5s" and an empty text are refused. The
// finite check is needed because from_chars also reads "inf" and "nan".
bool ParseFloat(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The name must begin with "tone:", as both callers ensure, since its first five characters are
// cut off unchecked. For "tone:440:0.5" that leaves 440 and 0.5, which make 11025 frames. The
// table is keyed by the exact spelling, so "tone:440:0.50" is a separate clip.
const AudioClip& ToneByName(std::string_view name) {
    auto& tones = Tones();
    if (auto it = tones.find(std::string(name)); it != tones.end()) return *it->second;
    const std::string_view rest = name.substr(5);
    const size_t colon = rest.find(':');
    float frequency = 0, seconds = 0;
    if (colon == std::string_view::npos || !ParseFloat(rest.substr(0, colon), frequency) ||
        !ParseFloat(rest.substr(colon + 1), seconds) || frequency <= 0 || seconds <= 0)
        throw ContentException(
            {std::string(name), "", "expected tone:FREQUENCY:SECONDS with positive numbers"});
    // Checked before anything is added to the table, so a refused name leaves no entry behind.
    if (frequency > kToneMaxFrequency || seconds > kToneMaxSeconds)
        throw ContentException({std::string(name), "",
                                "a tone is at most " + std::to_string(int(kToneMaxFrequency)) +
                                    " Hz and " + std::to_string(int(kToneMaxSeconds)) +
                                    " seconds long"});
    auto& slot = tones[std::string(name)];
    const auto frames = static_cast<size_t>(std::lround(static_cast<double>(seconds) * kToneRate));
    slot = std::make_unique<AudioClip>(std::string(name), frequency, kToneRate, frames);
    return *slot;
}

}  // namespace

AudioClip::AudioClip(std::string p, float frequency, int sampleRate, size_t frames)
    : path(std::move(p)), toneFrequency(frequency) {
    pcm.channels = 1;
    pcm.sampleRate = sampleRate;
    pcm.frames = frames;
}

// Callers that read samples must come through here; the frame count and rate are set from the
// start, but a tone's samples are not. call_once lets several threads ask at the same time and
// still fills the buffer only once.
const PcmSound& AudioClip::Pcm() const {
    if (toneFrequency > 0) std::call_once(toneMade, [this] { FillTone(pcm, toneFrequency); });
    return pcm;
}

std::unique_ptr<AudioClip> AudioClip::LoadAsset(const std::filesystem::path& file) {
    const std::string shown = Assets::Display(file);
    std::string error;
    const std::optional<std::string> bytes = ReadFileCapped(file, FileLimits::kSound, error);
    if (!bytes) throw ContentException({shown, "", error});
    // The clip is named by its path below the assets root with forward slashes, so the name is the
    // same on every platform.
    const auto rel = file.lexically_relative(Assets::Root()).generic_string();
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()),
                                        bytes->size());
    // The type is decided by the extension alone, with lower case required for MIDI; any other
    // file is read as WAV.
    if (file.extension() == ".mid") return std::make_unique<AudioClip>(rel, ReadMidi(data, shown));
    return std::make_unique<AudioClip>(rel, ReadWav(data, shown));
}

const AudioClip& AudioClip::Find(std::string_view name) {
    if (name.starts_with("tone:")) return ToneByName(name);
    return Assets::Load<AudioClip>(name);
}

// Goes through the name, so the same limits apply and the clip is shared with content that spells
// it alike: 440 and 0.5 give "tone:440:0.5". %g keeps six significant digits, so values that
// differ only beyond those share one clip.
const AudioClip& AudioClip::Tone(float frequency, float seconds) {
    char name[64];
    std::snprintf(name, sizeof name, "tone:%g:%g", static_cast<double>(frequency),
                  static_cast<double>(seconds));
    return ToneByName(name);
}

void FieldCodec<const AudioClip*>::Read(const nlohmann::json& j, const AudioClip*& out,
                                        LoadContext& ctx) {
    // Cleared first, so that null in the file also removes a clip set earlier.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an audio clip path or null");
    const std::string name = j.get<std::string>();
    try {
        out = &AudioClip::Find(name);
    } catch (const ContentException& e) {
        // Passes the failure on through the load context, so that the message names the clip and
        // its cause together with the place that uses it.
        ctx.Fail("audio clip '" + name + "' cannot be loaded: " + e.error.ToString());
    }
}
