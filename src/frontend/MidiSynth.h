#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct MidiSong;
// FluidSynth's own struct tags, declared here to keep its header out of ours.
typedef struct _fluid_hashtable_t fluid_settings_t;  // NOLINT(bugprone-reserved-identifier)
typedef struct _fluid_synth_t fluid_synth_t;         // NOLINT(bugprone-reserved-identifier)
typedef struct _fluid_player_t fluid_player_t;       // NOLINT(bugprone-reserved-identifier)

// One MIDI song played by FluidSynth with a General MIDI sound font, rendered on demand into
// 16-bit stereo at kSampleRate. The song's clock is the samples rendered, so it never runs ahead
// of what is heard. Each playing song has its own synthesiser, so two can cross-fade.
class MidiSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Null, with a warning, when the sound font cannot be loaded or the song not read.
    static std::unique_ptr<MidiSynth> Open(const MidiSong& song, bool loop);
    // ISLE_SOUNDFONT if set, else Debian's TimGM6mb (timgm6mb-soundfont).
    static std::string SoundFontPath();

    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Writes `frames` stereo frames (2 × frames samples); silence once a song without a loop
    // has ended.
    void Render(int16_t* stereo, int frames);

private:
    MidiSynth() = default;

    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
};
