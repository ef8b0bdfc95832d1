#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/assets/Assets.h"
#include "platform/audio/MidiReader.h"
#include "platform/audio/WavReader.h"
#include "platform/scene/FieldCodec.h"

// A sound held in memory: a WAV file under assets/ ("audio/door.wav"), a standard MIDI file
// ("music/island.mid", played by the front end's synthesiser; headless it only lasts its
// length) or a generated sine tone for placeholders, named "tone:FREQUENCY:SECONDS"
// ("tone:440:0.5"). Shared read-only.
class AudioClip : public Asset {
public:
    static std::string AssetPath(std::string_view name) { return std::string(name); }
    static std::unique_ptr<AudioClip> LoadAsset(const std::filesystem::path& file);

    // The clip a scene file names: a tone name or an asset path. Throws ContentException naming
    // the file (or the bad tone name) when it cannot be had.
    static const AudioClip& Find(std::string_view name);
    // A sine tone, made once per frequency and length and kept for the whole run.
    static const AudioClip& Tone(float frequency, float seconds);

    AudioClip(std::string path, PcmSound pcm) : path(std::move(path)), pcm(std::move(pcm)) {}
    AudioClip(std::string path, MidiSong song)
        : path(std::move(path)), midi(std::move(song)), isMidi(true) {}
    // A sine tone of `frames` mono samples at `sampleRate`. Its samples are made the first time
    // they are asked for: a scene names many tones, and a headless run plays none of them.
    AudioClip(std::string path, float frequency, int sampleRate, size_t frames);

    // What content calls it: the asset path or the tone name.
    const std::string& Path() const { return path; }
    float Length() const {
        if (isMidi) return static_cast<float>(midi.seconds);
        return static_cast<float>(static_cast<double>(pcm.frames) / pcm.sampleRate);
    }
    bool IsMidi() const { return isMidi; }
    const MidiSong& Midi() const { return midi; }
    int Channels() const { return pcm.channels; }
    int SampleRate() const { return pcm.sampleRate; }
    size_t Frames() const { return pcm.frames; }
    const PcmSound& Pcm() const;

private:
    std::string path;
    mutable PcmSound pcm;
    MidiSong midi;
    bool isMidi = false;
    float toneFrequency = 0;  // above 0: a tone whose samples are made on first use
    mutable std::once_flag toneMade;
};

// In scene files a clip is its name (see AudioClip::Find) or null.
template <>
struct FieldCodec<const AudioClip*> {
    static void Read(const nlohmann::json& j, const AudioClip*& out, LoadContext& ctx);
};
