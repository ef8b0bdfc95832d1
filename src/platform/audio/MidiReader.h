#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A standard MIDI file as the engine keeps it: its bytes (the front end's synthesiser plays
// them) and what the game needs to know without playing it, such as how long it lasts.
struct MidiSong {
    int format = 0;  // 0: one track, 1: tracks played together
    int tracks = 0;
    int ticksPerQuarter = 480;
    double seconds = 0;  // from the start to the last event, tempo changes included
    int notes = 0;       // note-ons with a velocity above 0
    std::vector<uint8_t> bytes;
};

// Reads a standard MIDI file (format 0 or 1, ticks per quarter note). Anything else — another
// format, SMPTE time, a chunk or event cut short, a running status with nothing to run on —
// throws a ContentException naming `file` and the place ("track 2: event at byte 118").
MidiSong ReadMidi(std::span<const uint8_t> bytes, const std::string& file);
