#!/usr/bin/env python3
"""Draws the game's small interface pictures into assets/sprites/.

    python3 tools/make_sprites.py

disc.png   a white disc with a soft edge, tinted by the image's colour: the joystick's circle
           and handle.
ring.png   a white ring, the joystick's rim.
vignette.png  white, clear in the middle and thick toward the edges in ragged blotches: the
           blood overlay, stretched over the screen and tinted red by its image's colour.

Pictures are white so that an Image's colour gives them any tint. Running the script again
writes the same bytes.
"""
import math
import os
import struct
import zlib

SIZE = 128
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")


def png(path, width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def coverage(distance, edge):
    """How much of a pixel a shape covers, from its distance to the shape's edge (inside < 0)."""
    return max(0.0, min(1.0, 0.5 - distance / edge))


def draw(shape):
    rows = []
    centre = (SIZE - 1) / 2
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = math.hypot(x - centre, y - centre)
            a = shape(r)
            row += [255, 255, 255, int(round(255 * a))]
        rows.append(row)
    return rows


def smoothstep(low, high, x):
    t = max(0.0, min(1.0, (x - low) / (high - low)))
    return t * t * (3 - 2 * t)


def vignette():
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            u, v = (2 * x + 1) / SIZE - 1, (2 * y + 1) / SIZE - 1
            angle = math.atan2(v, u)
            ragged = 0.07 * math.sin(7 * angle + 1) + 0.05 * math.sin(13 * angle + 2) + \
                0.03 * math.sin(29 * angle + 0.5)
            a = 0.12 + 0.88 * smoothstep(0.5, 1.15, math.hypot(u, v) + ragged)
            row += [255, 255, 255, int(round(255 * a))]
        rows.append(row)
    return rows


def main():
    os.makedirs(OUT, exist_ok=True)
    radius = SIZE / 2 - 2
    png(os.path.join(OUT, "disc.png"), SIZE, SIZE, draw(lambda r: coverage(r - radius, 1.5)))
    ring = lambda r: coverage(abs(r - (radius - 4)) - 4, 1.5)
    png(os.path.join(OUT, "ring.png"), SIZE, SIZE, draw(ring))
    png(os.path.join(OUT, "vignette.png"), SIZE, SIZE, vignette())


if __name__ == "__main__":
    main()
