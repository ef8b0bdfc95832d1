/*
 * Checks a MIDI file's structure and works out its length and note count without playing it.
 * ReadMidi takes the fixed header, then gives each track chunk a Cursor bounded to that chunk, so
 * no event can read into the next one. ScanTrack adds the tempo changes of every track to one
 * shared map keyed by absolute tick. Ticks become seconds only after the last track, since any
 * track may change the tempo.
 */
#include "platform/audio/MidiReader.h"

#include <algorithm>
#include <map>

#include "platform/core/ContentError.h"

namespace {

class Cursor {
public:
    Cursor(std::span<const uint8_t> bytes, const std::string& file, std::string place)
        : bytes(bytes), file(file), place(std::move(place)) {}

    // Names the position of the last Mark, which in a track is the start of the event being read,
    // not the byte where reading stopped.
    [[noreturn]] void Fail(const std::string& why) const {
        throw ContentException({file, place + " at byte " + std::to_string(offset), why});
    }
    bool AtEnd() const { return pos >= bytes.size(); }
    uint8_t Byte() {
        if (AtEnd()) Fail("cut short");
        return bytes[pos++];
    }
    uint32_t Big(int count) {
        uint32_t v = 0;
        for (int i = 0; i < count; ++i) v = v << 8 | Byte();
        return v;
    }
    // A variable-length quantity: seven bits a byte, at most four bytes.
    uint32_t Quantity() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            // The high bit says another byte follows. 0x81 0x48 gives 1, then 1 << 7 | 0x48 = 200.
            v = v << 7 | (b & 0x7f);
            if (!(b & 0x80)) return v;
        }
        Fail("a length longer than four bytes");
    }
    void Skip(uint32_t count) {
        // Compares with the bytes left instead of adding to pos; pos never passes the size, so the
        // subtraction cannot wrap.
        if (count > bytes.size() - pos) Fail("cut short");
        pos += count;
    }
    void Mark() { offset = base + pos; }
    void SetBase(size_t b) { base = b; }

private:
    std::span<const uint8_t> bytes;
    const std::string& file;
    std::string place;
    size_t pos = 0;
    size_t base = 0;
    size_t offset = 0;
};

struct TrackScan {
    uint64_t endTick = 0;
    int notes = 0;
};

TrackScan ScanTrack(Cursor& c, std::map<uint64_t, uint32_t>& tempos) {
    TrackScan scan;
    uint64_t tick = 0;
    // The last channel status seen in this track; 0 means none yet.
    uint8_t status = 0;
    while (!c.AtEnd()) {
        c.Mark();
        tick += c.Quantity();
        uint8_t b = c.Byte();
        if (b == 0xff) {
            const uint8_t type = c.Byte();
            const uint32_t length = c.Quantity();
            if (type == 0x51 && length == 3) {
                // A later change at the same tick, even from another track, replaces the earlier
                // one.
                tempos[tick] = c.Big(3);
            } else {
                c.Skip(length);
            }
            scan.endTick = std::max(scan.endTick, tick);
            if (type == 0x2f) return scan;  // end of track
            continue;
        }
        if (b == 0xf0 || b == 0xf7) {
            c.Skip(c.Quantity());
            continue;
        }
        uint8_t first;
        if (b & 0x80) {
            status = b;
            first = c.Byte();
        } else {
            // A byte without the high bit is already the first data byte of an event that reuses
            // the last status.
            if (!status) c.Fail("data with no status before it");
            first = b;
        }
        const uint8_t kind = status & 0xf0;
        // Program change and channel pressure carry one data byte; the other kinds are read with
        // two.
        const bool oneByte = kind == 0xc0 || kind == 0xd0;
        const uint8_t second = oneByte ? 0 : c.Byte();
        if (kind == 0x90 && second > 0) ++scan.notes;
        (void)first;
        scan.endTick = std::max(scan.endTick, tick);
    }
    c.Fail("track without an end-of-track event");
}

}  // namespace

MidiSong ReadMidi(std::span<const uint8_t> bytes, const std::string& file) {
    MidiSong song;
    song.bytes.assign(bytes.begin(), bytes.end());
    Cursor header(bytes, file, "header");
    if (bytes.size() < 14 || header.Big(4) != 0x4d546864 || header.Big(4) != 6)
        header.Fail("not a standard MIDI file (no MThd chunk of 6 bytes)");
    song.format = static_cast<int>(header.Big(2));
    song.tracks = static_cast<int>(header.Big(2));
    const uint32_t division = header.Big(2);
    if (song.format > 1) header.Fail("format " + std::to_string(song.format) + " is not played");
    if (division & 0x8000) header.Fail("SMPTE time is not played; use ticks per quarter note");
    if (division == 0) header.Fail("zero ticks per quarter note");
    song.ticksPerQuarter = static_cast<int>(division);

    std::map<uint64_t, uint32_t> tempos;  // tick -> microseconds per quarter note
    uint64_t endTick = 0;
    size_t at = 14;
    for (int t = 0; t < song.tracks; ++t) {
        // `at` never passes the end, so a missing track gives an empty span and fails as cut
        // short.
        Cursor chunk(bytes.subspan(at), file, "track " + std::to_string(t + 1));
        chunk.SetBase(at);
        chunk.Mark();
        if (chunk.Big(4) != 0x4d54726b) chunk.Fail("no MTrk chunk");
        const uint32_t length = chunk.Big(4);
        // Both reads above succeeded, so at least 8 bytes follow `at` and the subtraction cannot
        // wrap.
        if (length > bytes.size() - at - 8) chunk.Fail("chunk longer than the file");
        Cursor track(bytes.subspan(at + 8, length), file, "track " + std::to_string(t + 1));
        track.SetBase(at + 8);
        const TrackScan scan = ScanTrack(track, tempos);
        endTick = std::max(endTick, scan.endTick);
        song.notes += scan.notes;
        at += 8 + length;
    }

    // Seconds run at 120 beats a minute until the first tempo change.
    double seconds = 0;
    uint64_t tick = 0;
    uint32_t tempo = 500000;
    for (const auto& [changeTick, newTempo] : tempos) {
        // The map is in tick order, so this change and those after it cannot affect the length.
        if (changeTick >= endTick) break;
        // Each stretch is timed at the tempo in force before the change. With 480 ticks per
        // quarter, a change to 250000 at tick 960 and an end at 1920, this adds 1 s and the last
        // stretch 0.5 s.
        seconds += static_cast<double>(changeTick - tick) * tempo / 1e6 / song.ticksPerQuarter;
        tick = changeTick;
        tempo = newTempo;
    }
    seconds += static_cast<double>(endTick - tick) * tempo / 1e6 / song.ticksPerQuarter;
    song.seconds = seconds;
    return song;
}
