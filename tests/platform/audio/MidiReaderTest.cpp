/*
 * Builds small MIDI files in memory and checks what ReadMidi makes of them: the track count, the
 * note count and the length in seconds, or the message of the error it throws. The helpers nest:
 * Song writes a Header, then wraps each event list with Track, and Join appends kEnd to event
 * lists that should finish properly. The last test instead loads music by name through
 * AudioClip::Find.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MidiReader.h"
#include "platform/core/ContentError.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Numbers are big-endian. Format and track count keep just their low byte, so they must stay below
// 256.
Bytes Header(int format, int tracks, int division) {
    return {'M',
            'T',
            'h',
            'd',
            0,
            0,
            0,
            6,
            0,
            static_cast<uint8_t>(format),
            0,
            static_cast<uint8_t>(tracks),
            static_cast<uint8_t>(division >> 8),
            static_cast<uint8_t>(division & 0xff)};
}

// The length field gets the low 16 bits of the size, so events must stay under 65536 bytes.
Bytes Track(const Bytes& events) {
    Bytes t{'M',
            'T',
            'r',
            'k',
            0,
            0,
            static_cast<uint8_t>(events.size() >> 8),
            static_cast<uint8_t>(events.size() & 0xff)};
    t.insert(t.end(), events.begin(), events.end());
    return t;
}

Bytes Song(const std::vector<Bytes>& tracks, int division = 96) {
    Bytes song = Header(1, static_cast<int>(tracks.size()), division);
    for (const Bytes& t : tracks) {
        const Bytes chunk = Track(t);
        song.insert(song.end(), chunk.begin(), chunk.end());
    }
    return song;
}

// A delta time of zero, then the end-of-track meta event with an empty body.
const Bytes kEnd{0x00, 0xff, 0x2f, 0x00};

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(MidiReader, LengthFollowsTheTempoMapAcrossTracks) {
    // Track 1: a quarter at 120 bpm (0.5 s), then 60 bpm. Track 2: notes with running status,
    // the last ending 3 quarters in: 0.5 s + 2 × 1 s.
    const Bytes tempo = Join({0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,   // 500000 µs
                              0x60, 0xff, 0x51, 0x03, 0x0f, 0x42, 0x40},  // 1000000 µs
                             kEnd);
    // Delta times hold seven bits a byte: 0x81 0x40 is 1 × 128 + 64 = 192 ticks, two quarters at
    // 96 ticks each.
    const Bytes notes = Join({0x00, 0x90, 60, 100, 0x81, 0x40, 60, 0,  // running status, 192 ticks
                              0x00, 0xc0, 5, 0x60, 0x80, 62, 0},
                             kEnd);
    const MidiSong song = ReadMidi(Song({tempo, notes}), "m.mid");
    EXPECT_EQ(song.tracks, 2);
    EXPECT_EQ(song.notes, 1);  // a note-on of velocity 0 is an off
    EXPECT_NEAR(song.seconds, 2.5, 1e-9);
}

TEST(MidiReader, BrokenFilesNameThePlace) {
    // Offsets count from the start of the file: 14 header bytes and 8 of chunk header put the
    // first track's events at 22. A first track holding kEnd ends at 26, so the second's events
    // start at 34.
    struct Case {
        Bytes bytes;
        const char* message;
    } cases[] = {
        {{'R', 'I', 'F', 'F'}, "m.mid: header at byte 0: not a standard MIDI file"},
        {Join(Header(2, 0, 96), {}), "m.mid: header at byte 0: format 2 is not played"},
        {Header(1, 0, 0xe728), "m.mid: header at byte 0: SMPTE time is not played"},
        {Header(1, 1, 96), "m.mid: track 1 at byte 14: cut short"},
        {Song({{0x00, 60, 100}}), "m.mid: track 1 at byte 22: data with no status before it"},
        {Song({kEnd, {0x00, 0x90, 60}}), "m.mid: track 2 at byte 34: cut short"},
        {Song({{0x00, 0x90, 60, 100}}), "m.mid: track 1 at byte 22: track without an end"},
    };
    for (const Case& c : cases) {
        try {
            ReadMidi(c.bytes, "m.mid");
            ADD_FAILURE() << "read: " << c.message;
        } catch (const ContentException& e) {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test.
            EXPECT_EQ(e.error.ToString().rfind(c.message, 0), 0u) << e.error.ToString();
        }
    }
}

TEST(MidiReader, TheShippedPiecesLoadAsClipsOfWholeBars) {
    const AudioClip& island = AudioClip::Find("music/island.mid");
    ASSERT_TRUE(island.IsMidi());
    EXPECT_NEAR(island.Length(), 16 * 4 * 60.0 / 84, 0.01);  // 16 bars at 84 beats a minute
    for (const char* name : {"music/arena.mid", "music/titles.mid", "music/chase.mid",
                             "music/cave.mid", "music/boss.mid", "music/boss-rare.mid"}) {
        const AudioClip& clip = AudioClip::Find(name);
        EXPECT_GT(clip.Length(), 20) << name;
        EXPECT_GT(clip.Midi().notes, 50) << name;
    }
}
