#!/usr/bin/env python3
"""Writes the island's music as standard MIDI files into assets/music/.

    python3 tools/make_music.py

Each piece is made from a few decisions written below: tempo, key and mode, a chord
progression, General MIDI instruments, a drum pattern and a melody drawn over the chords from a
fixed seed (so running the script again writes the same bytes). Every piece lasts a whole number
of bars and ends where it began, so it loops without a seam. The front end plays the files
through FluidSynth with Debian's General MIDI sound font (TimGM6mb).

island.mid     variant 0: the calm island, flute over nylon guitar
arena.mid      variant 1: the mushroom arena, marimba and pizzicato over a light beat
titles.mid     variant 2: the titles, piano over strings
chase.mid      variant 3: the chase and the beast, driving strings and brass
cave.mid       variant 4: the cave, a slow pad with falling drops
boss.mid       variant 5: the boss, power chords, brass and timpani
boss-rare.mid  variant 6: the rare boss, choir and organ
"""
import os
import random
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "music")
TPQ = 480  # ticks per quarter note
BAR = 4 * TPQ

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
}


def quantity(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, velocity=lambda v: v):
        self.events = []  # (tick, order, bytes)
        self.velocity = velocity

    def add(self, tick, data, order=1):
        self.events.append((tick, order, bytes(data)))

    def note(self, channel, tick, length, pitch, velocity):
        self.add(tick, [0x90 | channel, pitch, self.velocity(velocity)], 1)
        self.add(tick + length, [0x80 | channel, pitch, 0], 0)  # offs before ons at one tick

    def encode(self, end):
        out = b""
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            out += quantity(tick - last) + data
            last = tick
        out += quantity(end - last) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + out


def write(name, tracks, end):
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TPQ)
    data += b"".join(t.encode(end) for t in tracks)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


class Piece:
    def __init__(self, bpm, root, mode, progression, seed, level=1.0):
        self.root, self.scale = root, SCALES[mode]
        self.progression = progression
        self.rng = random.Random(seed)
        self.meta = Track()
        self.meta.add(0, b"\xff\x51\x03" + struct.pack(">I", 60000000 // bpm)[1:])
        self.meta.add(0, b"\xff\x58\x04\x04\x02\x18\x08")
        self.tracks = [self.meta]
        self.bars = len(progression)
        # Evens out the pieces: the sound font's instruments differ in loudness.
        self.level = level

    def lvl(self, value):
        return max(1, min(127, int(round(value * self.level))))

    def pitch(self, degree, octave):
        """A scale degree (0-based, may pass 7) as a MIDI note in `octave` (4: middle C's)."""
        o, d = divmod(degree, 7)
        return self.root + 12 * (octave + o + 1) + self.scale[d]

    def chord(self, bar):
        d = self.progression[bar % len(self.progression)]
        return [d, d + 2, d + 4]

    def part(self, channel, program, volume, pan=64, reverb=50):
        t = Track(self.lvl)
        t.add(0, [0xC0 | channel, program])
        t.add(0, [0xB0 | channel, 7, self.lvl(volume)])
        t.add(0, [0xB0 | channel, 10, pan])
        t.add(0, [0xB0 | channel, 91, reverb])
        self.tracks.append(t)
        return t

    def pad(self, channel, program, volume, octave, velocity=70):
        t = self.part(channel, program, volume, reverb=90)
        for bar in range(self.bars):
            for d in self.chord(bar):
                t.note(channel, bar * BAR, BAR - 10, self.pitch(d, octave), velocity)

    def arpeggio(self, channel, program, volume, octave, step, pattern, velocity=72):
        t = self.part(channel, program, volume, pan=44)
        for bar in range(self.bars):
            c = self.chord(bar) + [self.chord(bar)[0] + 7]
            for i in range(BAR // step):
                d = c[pattern[i % len(pattern)]]
                accent = 10 if (i * step) % TPQ == 0 else 0
                t.note(channel, bar * BAR + i * step, step - 20, self.pitch(d, octave),
                       velocity + accent)

    def bass(self, channel, program, volume, octave, rhythm, velocity=90):
        """`rhythm`: (beat offset in quarters, length in quarters, chord tone) per bar."""
        t = self.part(channel, program, volume)
        for bar in range(self.bars):
            c = self.chord(bar)
            for at, length, tone in rhythm:
                t.note(channel, bar * BAR + int(at * TPQ), int(length * TPQ) - 20,
                       self.pitch(c[tone], octave), velocity)

    def melody(self, channel, program, volume, octave, rhythm, rest=0.15, velocity=88):
        """A line moving mostly by step, landing on chord tones on strong beats; the last bar
        returns to the key's first degree so the loop closes."""
        t = self.part(channel, program, volume, pan=84)
        degree = self.chord(0)[0] + 7
        for bar in range(self.bars):
            c = [d + 7 for d in self.chord(bar)]
            at = 0.0
            for length in rhythm[bar % len(rhythm)]:
                strong = abs(at - round(at)) < 1e-6 and int(round(at)) % 2 == 0
                if strong:
                    degree = min(c + [x + 7 for x in c], key=lambda d: abs(d - degree))
                else:
                    degree += self.rng.choice([-2, -1, -1, 1, 1, 2])
                degree = max(3, min(14, degree))
                last = bar == self.bars - 1 and at + length >= 4 - 1e-6
                if last:
                    degree = 7
                if last or self.rng.random() > rest:
                    v = velocity + (8 if strong else 0) + self.rng.randint(-6, 6)
                    t.note(channel, bar * BAR + int(at * TPQ), int(length * TPQ) - 30,
                           self.pitch(degree, octave), v)
                at += length

    def drums(self, volume, pattern, fill=None):
        """`pattern`: {GM drum note: string of 16 steps, 'x' loud, 'o' soft, '.' rest}."""
        t = Track(self.lvl)
        t.add(0, [0xB9, 7, self.lvl(volume)])
        t.add(0, [0xB9, 91, 40])
        self.tracks.append(t)
        for bar in range(self.bars):
            use = fill if fill and bar % 4 == 3 else pattern
            for note, steps in use.items():
                for i, s in enumerate(steps):
                    if s != ".":
                        t.note(9, bar * BAR + i * TPQ // 4, TPQ // 8, note,
                               110 if s == "x" else 70)

    def write(self, name, repeats=1):
        end = self.bars * BAR
        write(name, self.tracks, end)


KICK, SNARE, HAT, OPEN_HAT, CRASH, TOM, SHAKER, TIMPANI_ROLL = 36, 38, 42, 46, 49, 45, 70, 41


def island():
    p = Piece(84, 60, "major", [0, 5, 3, 4, 0, 5, 1, 4] * 2, seed=1, level=1.35)
    p.arpeggio(0, 24, 90, 3, TPQ // 2, [0, 1, 2, 3, 2, 1, 0, 1])
    p.bass(1, 32, 85, 2, [(0, 2, 0), (2, 1.5, 2), (3.5, 0.5, 1)])
    p.melody(2, 73, 100, 4, [[1, 1, 1.5, 0.5], [2, 1, 1], [1, 0.5, 0.5, 2], [3, 1]])
    p.pad(3, 48, 45, 3, velocity=50)
    p.write("island.mid")


def arena():
    p = Piece(132, 67, "major", [0, 4, 5, 3] * 4, seed=2)
    p.arpeggio(0, 45, 90, 3, TPQ // 2, [0, 2, 1, 2])
    p.bass(1, 33, 100, 2, [(0, 0.5, 0), (1, 0.5, 0), (2, 0.5, 2), (3, 0.5, 1), (3.5, 0.5, 0)])
    p.melody(2, 12, 110, 4, [[0.5] * 8, [1, 0.5, 0.5, 1, 1], [0.5, 0.5, 1, 0.5, 0.5, 1]],
             rest=0.2)
    p.drums(90, {KICK: "x...x...x...x...", SNARE: "....x.......x...", HAT: "o.o.o.o.o.o.o.oo"},
            {KICK: "x...x...x...x...", SNARE: "....x.....o.xoxx", HAT: "o.o.o.o.o.o.o.o."})
    p.write("arena.mid")


def titles():
    p = Piece(72, 65, "major", [0, 2, 3, 4, 5, 3, 1, 4] * 2, seed=3, level=1.2)
    p.pad(0, 48, 80, 3, velocity=60)
    p.arpeggio(1, 0, 70, 3, TPQ // 2, [0, 1, 2, 1], velocity=55)
    p.bass(2, 42, 70, 2, [(0, 4, 0)], velocity=70)
    p.melody(3, 0, 100, 4, [[2, 1, 1], [1, 1, 2], [3, 1], [1.5, 0.5, 2]], rest=0.05)
    p.write("titles.mid")


def chase():
    p = Piece(150, 62, "minor", [0, 5, 6, 0, 0, 5, 3, 4] * 2, seed=4, level=0.85)
    p.arpeggio(0, 44, 95, 3, TPQ // 4, [0, 0, 1, 0, 2, 0, 1, 0], velocity=78)
    p.bass(1, 38, 105, 2, [(i * 0.5, 0.5, 0) for i in range(8)], velocity=95)
    p.melody(2, 61, 105, 4, [[1.5, 1.5, 1], [1, 1, 2], [0.5, 0.5, 1, 2]], rest=0.1)
    p.drums(100, {KICK: "x..x..x.x..x..x.", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x."},
            {KICK: "x..x..x.x..x..x.", SNARE: "....x...x.xxxxxx", CRASH: "x..............."})
    p.write("chase.mid")


def cave():
    p = Piece(60, 57, "minor", [0, 5, 3, 4] * 4, seed=5, level=1.2)
    p.pad(0, 49, 100, 3, velocity=70)
    p.pad(3, 89, 100, 4, velocity=70)
    p.bass(1, 32, 70, 1, [(0, 4, 0)], velocity=60)
    p.melody(2, 11, 85, 5, [[1.5, 2.5], [1, 3], [0.5, 1.5, 2]], rest=0.45, velocity=60)
    p.write("cave.mid")


def boss():
    p = Piece(140, 64, "harmonic", [0, 3, 4, 0, 5, 3, 4, 4] * 2, seed=6, level=0.85)
    t = p.part(0, 30, 90)
    for bar in range(p.bars):
        root = p.chord(bar)[0]
        for i, at in enumerate([0, 0.75, 1.5, 2, 2.75, 3.5]):
            for d in (root, root + 4):  # a power chord: root and fifth
                t.note(0, bar * BAR + int(at * TPQ), TPQ // 2, p.pitch(d, 2), 100)
    p.bass(1, 34, 100, 1, [(i * 0.5, 0.5, 0) for i in range(8)])
    p.melody(2, 61, 110, 4, [[1, 1, 1, 1], [2, 1, 1], [1.5, 0.5, 2]], rest=0.1)
    p.bass(3, 47, 100, 2, [(0, 1, 0), (2, 1, 2)], velocity=110)  # timpani on the chord tones
    p.drums(105, {KICK: "x.x...x.x.x...x.", SNARE: "....x.......x...", HAT: "x.x.x.x.x.x.x.x."},
            {KICK: "x.x...x.x.x.x.x.", SNARE: "....x...xxxxxxxx", CRASH: "x..............."})
    p.write("boss.mid")


def boss_rare():
    p = Piece(112, 61, "phrygian", [0, 1, 0, 6, 0, 1, 5, 6] * 2, seed=7, level=0.9)
    p.pad(0, 52, 95, 3, velocity=75)
    p.arpeggio(1, 19, 75, 3, TPQ // 2, [0, 2, 1, 3], velocity=60)
    p.bass(2, 43, 95, 2, [(0, 1.5, 0), (1.5, 1.5, 0), (3, 1, 1)])
    p.melody(3, 56, 100, 4, [[2, 2], [1, 1, 2], [3, 1]], rest=0.1)
    p.drums(95, {KICK: "x.....x.x.......", TOM: "........x...x.x.", SNARE: "....x.......x..."})
    p.write("boss-rare.mid")


def main():
    os.makedirs(OUT, exist_ok=True)
    for make in (island, arena, titles, chase, cave, boss, boss_rare):
        make()


if __name__ == "__main__":
    main()
