/*
 * Turns a MIDI song into 16-bit stereo samples with FluidSynth. Open builds the settings, the
 * synthesiser and the player in that order, each needing the one before, and returns null when one
 * of them, the sound font or the song cannot be had. Render then pulls samples, and that pulling
 * is what moves the player through the song.
 */
#include "frontend/MidiSynth.h"

#include <fluidsynth.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/audio/MidiReader.h"
#include "platform/core/Log.h"

namespace {

void ToOurLog(int level, const char* message, void*) {
    if (level <= FLUID_ERR) Log::Warning(std::string("music: ") + message);
}

// FluidSynth's log functions belong to the whole process, so they are set on the first call only.
void QuietFluidSynth() {
    static bool done = false;
    if (done) return;
    done = true;
    fluid_set_log_function(FLUID_PANIC, ToOurLog, nullptr);
    fluid_set_log_function(FLUID_ERR, ToOurLog, nullptr);
    // A null function makes FluidSynth drop the messages of that level.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

}  // namespace

std::string MidiSynth::SoundFontPath() {
    // A variable set to an empty string counts as not set.
    if (const char* path = std::getenv("ISLE_SOUNDFONT"); path && *path) return path;
    return "/usr/share/sounds/sf2/TimGM6mb.sf2";
}

std::unique_ptr<MidiSynth> MidiSynth::Open(const MidiSong& song, bool loop) {
    QuietFluidSynth();
    std::unique_ptr<MidiSynth> m(new MidiSynth());
    m->settings = new_fluid_settings();
    if (!m->settings) return nullptr;
    fluid_settings_setnum(m->settings, "synth.sample-rate", kSampleRate);
    // The pieces are written to sit near -26 dB at this gain, leaving room for effects.
    fluid_settings_setnum(m->settings, "synth.gain", 1.4);
    // The sound font's chorus comes out of phase between the ears and thins the sound.
    fluid_settings_setint(m->settings, "synth.chorus.active", 0);
    // The player follows the samples we render, not the wall clock.
    fluid_settings_setstr(m->settings, "player.timing-source", "sample");
    fluid_settings_setint(m->settings, "synth.lock-memory", 0);
    m->synth = new_fluid_synth(m->settings);
    if (!m->synth) return nullptr;
    const std::string font = SoundFontPath();
    static bool warned = false;
    if (fluid_synth_sfload(m->synth, font.c_str(), 1) == FLUID_FAILED) {
        if (!warned) Log::Warning("music: cannot load the sound font " + font + "; no music");
        warned = true;
        return nullptr;
    }
    m->player = new_fluid_player(m->synth);
    if (!m->player ||
        fluid_player_add_mem(m->player, song.bytes.data(), song.bytes.size()) != FLUID_OK) {
        Log::Warning("music: a song cannot be played");
        return nullptr;
    }
    // -1 repeats the song without end; 1 plays it once.
    fluid_player_set_loop(m->player, loop ? -1 : 1);
    fluid_player_play(m->player);
    return m;
}

MidiSynth::~MidiSynth() {
    // Freed in the reverse of the order they were made, as the player uses the synthesiser and the
    // synthesiser the settings. A null member is one that Open did not get to.
    if (player) {
        fluid_player_stop(player);
        delete_fluid_player(player);
    }
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
}

void MidiSynth::Render(int16_t* stereo, int frames) {
    // Both channels go into one array, left from index 0 and right from index 1, each in steps of
    // 2, which interleaves them as L R L R.
    if (fluid_synth_write_s16(synth, frames, stereo, 0, 2, stereo, 1, 2) != FLUID_OK)
        std::memset(stereo, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
}
