#!/usr/bin/env python3
"""Makes the island's terrain: assets/terrain/Island.png (16-bit heights) and
assets/terrain/IslandPaths.png (8-bit mask of the trodden ground: paths, the cave's floor, the
arena).

The island is authored as a few shapes: a coastline (a wobbly ring), the flat meadow where the
story is played, hills around it, the rocky hollow of the cave, the arena's clearing and the paths
between the places. The output is checked in; the build never runs this. Same script, same bytes:
nothing here is random but a fixed hash.

Run: python3 tools/make_island_terrain.py
"""
import math
import os
import struct
import zlib

# The terrain object in Island.json: its corner, size and height range must match these.
CORNER_X, CORNER_Z = -90.0, -120.0
SIZE = 360.0
SAMPLES = 257
# 65535 / 1024: one step is 1/1024 m, so the meadow (21 m) is stored and read back exactly.
LOW, HIGH = 0.0, 65535.0 / 1024.0

MEADOW = 21.0        # the ground the story is played on
SEA_LEVEL = 18.5     # the sea's surface
CENTRE = (95.0, 55.0)
RADIUS = 135.0       # the coast's mean distance from the centre

# The flat band the story uses (player start, mushrooms, gates, arena), x0, z0, x1, z1.
PLAY_BAND = (0.0, 25.0, 165.0, 85.0)
CAVE = (80.0, 40.0)
CAVE_MOUTH = 0.45    # the way the cave's mouth faces, radians from +x toward +z
CAVE_HEIGHT = 5.5    # its hill's crest above the meadow
CAVE_FLOOR = 6.0     # the flat floor inside, radius
CAVE_CREST = (9.0, 10.5)
CAVE_FOOT = 15.0     # where the hill meets the meadow outside
CAVE_CUT = (2.2, 4.2)  # the mouth's cut: flat within the first half-width, full hill past the second
CAVE_FLARE = 0.8     # how fast the cut widens past the crest, metres across a metre out
ARENA = (150.0, 70.0)
HILLS = [  # x, z, radius, height above the meadow
    (100.0, 175.0, 60.0, 30.0),
    (35.0, 150.0, 35.0, 18.0),
    (-20.0, 95.0, 40.0, 14.0),
    (190.0, -30.0, 45.0, 22.0),
    (205.0, 140.0, 35.0, 16.0),
    (60.0, -40.0, 40.0, 12.0),
]
PATHS = [  # polylines, walked between the places of the story
    [(10.0, 47.0), (50.0, 47.0), (94.0, 47.0), (106.0, 47.0), (115.0, 50.0), (130.0, 60.0),
     (150.0, 70.0)],
    [(94.0, 47.0), (86.0, 43.0), (80.0, 40.0)],
    [(106.0, 47.0), (102.0, 50.0), (93.0, 50.0)],
    [(130.0, 60.0), (160.0, 95.0), (175.0, 130.0)],
    # from the arena's east gate down to the beach and the beast
    [(169.0, 70.0), (185.0, 66.0), (200.0, 62.0), (220.0, 58.0), (236.0, 57.0)],
    # the west: the lock and its yard, the shed of the chase and the run north, the picnic, the
    # ship and the screen
    [(50.0, 47.0), (47.0, 35.0), (44.0, 30.0)],
    [(22.0, 47.0), (22.0, 62.0), (30.0, 62.0), (30.0, 95.0)],
    [(50.0, 47.0), (54.0, 22.0), (36.0, 12.0)],
    [(62.0, 47.0), (62.0, 51.0)],
]
PATH_WIDTH = 1.8
# Ground trodden bare as a whole: x, z, radius of bare earth, radius where the grass is back.
TRODDEN = [
    (CAVE[0], CAVE[1], 7.0, 9.0),     # the cave's floor
    (ARENA[0], ARENA[1], 16.5, 18.5),  # the arena, inside its palisade
]


def hash01(x, z, seed):
    h = (x * 374761393 + z * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF)


def value_noise(x, z, seed):
    ix, iz = math.floor(x), math.floor(z)
    fx, fz = x - ix, z - iz
    sx, sz = fx * fx * (3 - 2 * fx), fz * fz * (3 - 2 * fz)
    a = hash01(ix, iz, seed)
    b = hash01(ix + 1, iz, seed)
    c = hash01(ix, iz + 1, seed)
    d = hash01(ix + 1, iz + 1, seed)
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz


def fbm(x, z, seed, octaves=4):
    total, amplitude, frequency, norm = 0.0, 1.0, 1.0, 0.0
    for o in range(octaves):
        total += amplitude * value_noise(x * frequency, z * frequency, seed + o * 17)
        norm += amplitude
        amplitude *= 0.5
        frequency *= 2.0
    return total / norm


def smoothstep(e0, e1, v):
    t = min(max((v - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def segment_distance(px, pz, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    length2 = dx * dx + dz * dz
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / length2))
    cx, cz = ax + t * dx, az + t * dz
    return math.hypot(px - cx, pz - cz)


def path_distance(x, z):
    return min(segment_distance(x, z, line[i], line[i + 1])
               for line in PATHS for i in range(len(line) - 1))


def trodden(x, z):
    """0 … 1: how bare the ground is at x, z, paths and trodden places alike."""
    bare = 1.0 - smoothstep(PATH_WIDTH * 0.5, PATH_WIDTH * 1.6, path_distance(x, z))
    for tx, tz, inner, outer in TRODDEN:
        bare = max(bare, 1.0 - smoothstep(inner, outer, math.hypot(x - tx, z - tz)))
    # The cave's hill is rock up to the very foot of its banks: no path runs up them.
    return bare * (1.0 - smoothstep(0.02, 0.25, cave_hill(x, z)))


def coast_radius(angle):
    # A few fixed harmonics make bays and headlands.
    return RADIUS * (1.0 + 0.10 * math.sin(3 * angle + 0.7) + 0.06 * math.sin(5 * angle + 2.1) +
                     0.04 * math.sin(9 * angle + 4.0))


def cave_cut_width(along):
    """Half the width of the flat floor of the cave's cut, `along` metres out from its centre."""
    return CAVE_CUT[0] + CAVE_FLARE * max(0.0, along - CAVE_CREST[0])


def cave_hill(x, z):
    """0 … 1: the share of the cave's hill standing at x, z (0 on its floor, in its mouth and on
    the meadow around it)."""
    dx, dz = x - CAVE[0], z - CAVE[1]
    r = math.hypot(dx, dz)
    rise = smoothstep(CAVE_FLOOR, CAVE_CREST[0], r) * (1.0 - smoothstep(CAVE_CREST[1], CAVE_FOOT, r))
    along = dx * math.cos(CAVE_MOUTH) + dz * math.sin(CAVE_MOUTH)
    across = abs(-dx * math.sin(CAVE_MOUTH) + dz * math.cos(CAVE_MOUTH))
    # The cut flares out past the mouth, so the hill shows a face with the mouth in it.
    flat = cave_cut_width(along)
    cut = smoothstep(flat, flat + CAVE_CUT[1] - CAVE_CUT[0], across) if along > 0 else 1.0
    return rise * cut


def band_weight(x, z):
    """0 inside the play band (kept flat), rising to 1 twenty metres outside it."""
    x0, z0, x1, z1 = PLAY_BAND
    dx = max(x0 - x, 0.0, x - x1)
    dz = max(z0 - z, 0.0, z - z1)
    return smoothstep(0.0, 20.0, math.hypot(dx, dz))


def height(x, z):
    cx, cz = CENTRE
    distance = math.hypot(x - cx, z - cz)
    coast = coast_radius(math.atan2(z - cz, x - cx))
    inland = coast - distance  # metres from the shore, negative out at sea
    # Land: the meadow, sloping down over a beach to the sea floor.
    if inland > 30:
        h = MEADOW
    elif inland > 0:
        h = SEA_LEVEL + 0.6 + (MEADOW - SEA_LEVEL - 0.6) * smoothstep(0, 30, inland)
    else:
        h = SEA_LEVEL + 0.6 - 12.0 * smoothstep(0, 45, -inland)
    wild = band_weight(x, z)
    land = smoothstep(-5, 25, inland)
    # Rolling ground and hills, away from the play band.
    h += wild * land * (fbm(x / 40.0, z / 40.0, 3) - 0.35) * 5.0
    for hx, hz, radius, top in HILLS:
        r = math.hypot(x - hx, z - hz) / radius
        if r < 1.0:
            bump = (1 - r * r) ** 2 * (0.75 + 0.5 * fbm(x / 18.0, z / 18.0, 11))
            h += wild * land * top * bump
    # The cave: a steep rocky hill with a hollow inside and a cut into it from the north-east,
    # where the path comes in. The hollow's roof and the rock over the mouth are props
    # (tools/make_cave_and_arena.py); the terrain has no overhangs.
    h += CAVE_HEIGHT * cave_hill(x, z) * (0.85 + 0.3 * fbm(x / 6.0, z / 6.0, 23))
    # The arena's clearing stays flat whatever is around it.
    arena = 1.0 - smoothstep(16.0, 24.0, math.hypot(x - ARENA[0], z - ARENA[1]))
    h = h + (MEADOW - h) * arena if inland > 30 else h
    return min(max(h, LOW), HIGH)


def write_png(path, width, height_, rows, depth):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        if depth == 16:
            raw.extend(struct.pack(">%dH" % width, *row))
        else:
            raw.extend(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height_, depth, 0, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "terrain")
    os.makedirs(out, exist_ok=True)
    cell = SIZE / (SAMPLES - 1)
    heights, paths = [], []
    for j in range(SAMPLES):
        z = CORNER_Z + j * cell
        hrow, prow = [], []
        for i in range(SAMPLES):
            x = CORNER_X + i * cell
            h = height(x, z)
            hrow.append(int(round((h - LOW) / (HIGH - LOW) * 65535)))
            prow.append(int(round(255 * trodden(x, z))))
        heights.append(hrow)
        paths.append(prow)
    write_png(os.path.join(out, "Island.png"), SAMPLES, SAMPLES, heights, 16)
    write_png(os.path.join(out, "IslandPaths.png"), SAMPLES, SAMPLES, paths, 8)


if __name__ == "__main__":
    main()
