#!/usr/bin/env python3
"""Draws the map of the island from the shipped scene: docs/island-map.png and docs/island-map.md.

It reads assets/scenes/Island.json (and the templates its objects are made from) and the height
map that the scene's terrain names, then draws the terrain shaded by height, the sea and the
water objects, the ground boxes and piers, every story piece found by its components (mushrooms
with their numbers, gates, troll, arena, bosses, beast, piers, boat, lock, burger, screen, ship,
cave, exit, the player's start...) and the bot's route: the objects that the bot's playthrough
scripts (tests/playthrough/bot-*.txt) walk or teleport to, in order, or without them the story's order.

Pieces are found by what they are (their components), not by a list of names, so objects may
appear, move or go and the map follows. Standard library only.

Run:    python3 tools/draw_island_map.py            (writes both files)
Check:  python3 tools/draw_island_map.py --check    (fails when the checked-in map differs)
"""
import argparse
import glob
import json
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCENE = "assets/scenes/Island.json"
OUT_PNG = "docs/island-map.png"
OUT_MD = "docs/island-map.md"
ROUTE_SCRIPTS = "tests/playthrough/bot-*.txt"

PX = 3            # pixels a metre
PAD = 14          # metres of sea around what is drawn
PANEL = 380       # the legend's width in pixels
INSET_PX = 360    # the close-up's side in pixels
INSET_SCALE = 9   # and its pixels a metre
DEFAULT_SEA = 18.5
COAST_WALL = "CoastWall"  # the unseen boxes round the island (tools/make_coast_wall.py)
WALL_COLOUR = (255, 150, 40)

# ---------------------------------------------------------------------------------------------
# PNG in and out


def read_png(path):
    """Greyscale or RGB(A) PNG, 8 or 16 bits, not interlaced: (width, height, channels, bits,
    rows of values)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if interlace:
        raise ValueError(path + ": interlaced PNGs are not read")
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
    bpp = channels * depth // 8
    stride = width * bpp
    raw = zlib.decompress(b"".join(idat))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if depth == 16:
            values = list(struct.unpack(">%dH" % (stride // 2), bytes(line)))
        else:
            values = list(line)
        rows.append(values)
        prev = line
    return width, height, channels, depth, rows


def png_bytes(width, height, pixels):
    """An 8-bit RGB PNG of a bytearray of rows."""
    raw = bytearray()
    for y in range(height):
        line = pixels[y * width * 3:(y + 1) * width * 3]
        raw.append(1)  # each byte less the one a pixel before: the shading packs tighter
        raw += bytes(line[:3]) + bytes((a - b) & 255 for a, b in zip(line[3:], line))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# The scene: objects with their world placement


def euler_matrix(rotation):
    """The engine's Euler angles in degrees, applied Z, then X, then Y."""
    x, y, z = (math.radians(a) for a in rotation)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    rx = [[1, 0, 0], [0, cx, -sx], [0, sx, cx]]
    ry = [[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]]
    rz = [[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]
    return matmul(ry, matmul(rx, rz))


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Node:
    def __init__(self, data, parent, templates):
        self.data = data
        self.parent = parent
        self.name = str(data.get("name", ""))
        self.path = (parent.path + "/" if parent else "") + self.name
        self.template = data.get("template")
        t = data.get("transform") or {}
        self.local = t.get("position")
        pos = t.get("position", [0, 0, 0])
        rot = euler_matrix(t.get("rotation", [0, 0, 0]))
        scale = t.get("scale", [1, 1, 1])
        if isinstance(scale, (int, float)):
            scale = [scale] * 3
        # Columns of the world matrix: rotation times scale, under the parent's.
        local = [[rot[i][j] * scale[j] for j in range(3)] for i in range(3)]
        if parent:
            self.matrix = matmul(parent.matrix, local)
            self.position = [a + b for a, b in zip(parent.position, apply(parent.matrix, pos))]
            self.placed = parent.placed or self.local is not None
        else:
            self.matrix = local
            self.position = list(pos)
            self.placed = self.local is not None
        self.components = list(data.get("components", []))
        children = list(data.get("children", []))
        if self.template and self.template in templates:
            base = templates[self.template]
            self.components = list(base.get("components", [])) + self.components
            children = list(base.get("children", [])) + children
        self.types = {c.get("type") for c in self.components}
        self.layer = data.get("layer", "")
        self.active = data.get("active", True) and (parent.active if parent else True)
        self.children = [Node(c, self, templates) for c in children if isinstance(c, dict)]

    def component(self, kind):
        for c in self.components:
            if c.get("type") == kind:
                return c
        return None

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def footprint(self, size, centre=(0, 0, 0)):
        """The four corners, in x and z, of a box of `size` around `centre` in local space."""
        corners = []
        for dx, dz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            local = [centre[0] + dx * size[0] / 2, centre[1], centre[2] + dz * size[2] / 2]
            w = [a + b for a, b in zip(self.position, apply(self.matrix, local))]
            corners.append((w[0], w[2]))
        return corners


def load_scene(root):
    try:
        with open(os.path.join(root, SCENE), encoding="utf-8") as f:
            scene = json.load(f)
    except OSError as e:
        raise SystemExit("%s: %s" % (SCENE, e.strerror))
    except ValueError as e:
        raise SystemExit("%s: not valid JSON: %s" % (SCENE, e))
    templates = {}
    for path in glob.glob(os.path.join(root, "assets/templates/*.json")):
        try:
            with open(path, encoding="utf-8") as f:
                templates[os.path.splitext(os.path.basename(path))[0]] = json.load(f)
        except (OSError, ValueError):
            pass  # a broken template is isle check's to report; the map goes without it
    return [Node(o, None, templates) for o in scene.get("objects", []) if isinstance(o, dict)]


# ---------------------------------------------------------------------------------------------
# What the pieces are

# kind: (legend text, colour, shape, place in the story's order)
KINDS = {
    "start": ("player start", (255, 255, 255), "star", 0),
    "sabre": ("sabre pickup", (200, 220, 255), "diamond", 1),
    "mushroom": ("mushroom (its number)", (230, 40, 40), "dot", 2),
    "flower": ("flower (speed)", (250, 130, 220), "dot", 3),
    "gate": ("gate", (255, 200, 0), "bar", 4),
    "troll": ("troll", (120, 90, 40), "square", 5),
    "enemy": ("enemy", (90, 0, 0), "triangle", 6),
    "spawner": ("enemy spawner", (150, 20, 20), "ring", 6),
    "arena": ("arena", (255, 140, 0), "ring", 7),
    "boss": ("boss", (170, 0, 170), "triangle", 8),
    "final": ("final mushroom", (255, 60, 160), "star", 9),
    "beast": ("beast", (70, 50, 20), "square", 10),
    "dynamite": ("dynamite", (255, 80, 0), "cross", 10),
    "pier": ("pier", (160, 110, 60), "square", 11),
    "boat": ("boat", (250, 250, 120), "diamond", 12),
    "chase": ("chase door / finish", (0, 200, 200), "square", 13),
    "lock": ("code lock", (40, 200, 90), "square", 14),
    "food": ("food", (240, 180, 90), "dot", 15),
    "burger": ("burger", (200, 120, 30), "dot", 15),
    "screen": ("screen", (60, 60, 255), "square", 16),
    "ship": ("ship", (230, 230, 230), "square", 17),
    "cave": ("cave", (40, 40, 40), "ring", 18),
    "volume": ("sound / ads volume", (180, 180, 255), "ring", 19),
    "ending": ("ending pick", (255, 215, 0), "star", 20),
    "exit": ("exit to the menu", (255, 255, 255), "cross", 21),
}

COMPONENT_KINDS = [  # first match wins
    ("PlayerController", "start"), ("SablePickup", "sabre"), ("ShaiActivator", "final"),
    ("Mushroom", "mushroom"), ("MushroomChecker", "gate"), ("TrollThrower", "troll"),
    ("FoodActivator", "food"), ("BurgerBehaviour", "burger"), ("BeastBehaviour", "beast"),
    ("Shailushay", "boss"), ("Boss", "boss"), ("MushroomHunter", "enemy"), ("Enemy", "enemy"),
    ("EnemySpawner", "spawner"), ("SmallChanceSpawner", "spawner"), ("TrotilSpawner", "dynamite"),
    ("MushroomGame", "arena"), ("Pier", "pier"), ("BoatController", "boat"),
    ("DoorInteraction", "chase"), ("RunOver", "chase"), ("LockUI", "lock"),
    ("TVBehaviour", "screen"), ("ShipScreamer", "ship"), ("CaveSoundDetector", "cave"),
    ("BossMusicSwitcher", "volume"), ("AdsActivator", "volume"), ("EndGame", "ending"),
    ("MenuExit", "exit"),
]


def kind_of(node):
    for component, kind in COMPONENT_KINDS:
        if component in node.types:
            return kind
    if node.data.get("tag") == "Flower" or node.name.endswith("Flower") or node.name == "Flower":
        return "flower"
    return None


def label_of(node, kind):
    if kind == "mushroom" and node.name.isdigit():
        return node.name
    if kind == "pier":
        return "PIER " + node.name if node.name.isdigit() else node.name.upper()
    return node.name.upper()


class Piece:
    def __init__(self, node, kind):
        self.node = node
        self.kind = kind
        self.label = label_of(node, kind)
        self.x, self.y, self.z = node.position


def find_pieces(roots):
    pieces, unplaced = [], []
    for root in roots:
        for node in root.walk():
            kind = kind_of(node)
            if not kind:
                continue
            if kind == "enemy" and node.parent and kind_of(node.parent):
                continue  # a part of a bigger piece
            (pieces if node.placed else unplaced).append(Piece(node, kind) if node.placed
                                                         else (node.path, kind))
    return pieces, unplaced


def mushroom_number(piece):
    return int(piece.node.name) if piece.node.name.isdigit() else 10 ** 6


def story_order(pieces):
    """Without the bot's scripts: the pieces in the order the story meets them."""
    main = [p for p in pieces if p.kind not in ("enemy", "spawner", "volume", "dynamite", "flower")]
    return sorted(main, key=lambda p: (KINDS[p.kind][3], mushroom_number(p), p.node.path))


# ---------------------------------------------------------------------------------------------
# The bot's route


def script_words(line):
    """The words of an input-script line: blanks split, quotes group, # starts a comment."""
    words, word, quoted, i = [], None, False, 0
    while i < len(line):
        ch = line[i]
        if quoted:
            if ch == "\\" and i + 1 < len(line):
                word += line[i + 1]
                i += 1
            elif ch == '"':
                quoted = False
            else:
                word += ch
        elif ch == '"':
            quoted, word = True, word or ""
        elif ch == "#":
            break
        elif ch in " \t\r\n":
            if word is not None:
                words.append(word)
            word = None
        else:
            word = (word or "") + ch
        i += 1
    if word is not None:
        words.append(word)
    return words


def resolve(roots, path):
    by_path = {}
    for root in roots:
        for node in root.walk():
            by_path.setdefault(node.path, node)
    if path in by_path:
        return by_path[path]
    tail = [n for p, n in by_path.items() if p.endswith("/" + path) or n.name == path]
    return tail[0] if tail else None


def bot_routes(root, roots):
    """[(script name, [(target path, node or None)])] for each bot playthrough script."""
    routes = []
    for script in sorted(glob.glob(os.path.join(root, ROUTE_SCRIPTS))):
        stops = []
        with open(script, encoding="utf-8", errors="replace") as f:
            for line in f:
                words = script_words(line)
                if words and words[0].startswith("@"):
                    words = words[1:]
                if len(words) >= 2 and words[0] in ("walk", "teleport"):
                    stops.append((words[1], resolve(roots, words[1])))
        routes.append((os.path.relpath(script, root), stops))
    return routes


# ---------------------------------------------------------------------------------------------
# Drawing

FONT = {  # 5 × 7 capitals, digits and a few signs, rows top to bottom
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    " ": "00000 00000 00000 00000 00000 00000 00000", "-": "00000 00000 00000 11111 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100", ",": "00000 00000 00000 00000 01100 00100 01000",
    ":": "00000 01100 01100 00000 01100 01100 00000", "/": "00001 00010 00010 00100 01000 01000 10000",
    "(": "00010 00100 01000 01000 01000 00100 00010", ")": "01000 00100 00010 00010 00010 00100 01000",
    "+": "00000 00100 00100 11111 00100 00100 00000", "_": "00000 00000 00000 00000 00000 00000 11111",
    "?": "01110 10001 00001 00010 00100 00000 00100", "=": "00000 00000 11111 00000 11111 00000 00000",
    "'": "00100 00100 01000 00000 00000 00000 00000", "#": "01010 01010 11111 01010 11111 01010 01010", ">": "01000 00100 00010 00001 00010 00100 01000",
}
GLYPHS = {ch: [int(r, 2) for r in rows.split()] for ch, rows in FONT.items()}


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = bytearray(width * height * 3)
        self.clip = (0, 0, width, height)

    def inside(self, x, y):
        return self.clip[0] <= x < self.clip[2] and self.clip[1] <= y < self.clip[3]

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if self.inside(x, y):
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(c)

    def blend(self, x, y, c, a):
        x, y = int(x), int(y)
        if self.inside(x, y):
            i = (y * self.w + x) * 3
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * a + 0.5)

    def rect(self, x0, y0, x1, y1, c, a=1.0):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.blend(x, y, c, a) if a < 1 else self.set(x, y, c)

    def disc(self, cx, cy, r, c, ring=False):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x - cx, y - cy)
                if d <= r and (not ring or d >= r - 2):
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1, dash=0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            if dash and (i // dash) % 2:
                continue
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-(width // 2), width - width // 2):
                for dx in range(-(width // 2), width - width // 2):
                    self.set(int(round(x)) + dx, int(round(y)) + dy, c)

    def polygon(self, points, c, a=1.0, outline=None):
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cuts = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y + 0.5 < y1) or (y1 <= y + 0.5 < y0):
                    cuts.append(x0 + (y + 0.5 - y0) * (x1 - x0) / (y1 - y0))
            cuts.sort()
            for xa, xb in zip(cuts[::2], cuts[1::2]):
                for x in range(max(0, int(round(xa))), min(self.w, int(round(xb)))):
                    self.blend(x, y, c, a) if a < 1 else self.set(x, y, c)
        if outline:
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                self.line(x0, y0, x1, y1, outline)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            rows = GLYPHS.get(ch.upper(), GLYPHS["?"])
            for r, bits in enumerate(rows):
                for col in range(5):
                    if bits & (1 << (4 - col)):
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + col * scale + dx, y + r * scale + dy, c)
            x += 6 * scale


def text_width(s, scale):
    return len(s) * 6 * scale - scale


def marker(canvas, x, y, shape, colour, size=5):
    dark = (0, 0, 0)
    if shape == "dot":
        canvas.disc(x, y, size, dark)
        canvas.disc(x, y, size - 1.5, colour)
    elif shape == "ring":
        canvas.disc(x, y, size + 3, dark, ring=True)
        canvas.disc(x, y, size + 2, colour, ring=True)
    elif shape == "square":
        canvas.rect(x - size, y - size, x + size + 1, y + size + 1, dark)
        canvas.rect(x - size + 1, y - size + 1, x + size, y + size, colour)
    elif shape == "diamond":
        canvas.polygon([(x, y - size - 2), (x + size + 2, y), (x, y + size + 2), (x - size - 2, y)],
                       colour, outline=dark)
    elif shape == "triangle":
        canvas.polygon([(x, y - size - 1), (x + size + 1, y + size), (x - size - 1, y + size)],
                       colour, outline=dark)
    elif shape == "bar":
        canvas.rect(x - size - 2, y - 3, x + size + 3, y + 4, dark)
        canvas.rect(x - size - 1, y - 2, x + size + 2, y + 3, colour)
    elif shape == "cross":
        canvas.line(x - size, y - size, x + size, y + size, dark, 4)
        canvas.line(x - size, y + size, x + size, y - size, dark, 4)
        canvas.line(x - size, y - size, x + size, y + size, colour, 2)
        canvas.line(x - size, y + size, x + size, y - size, colour, 2)
    elif shape == "star":
        points = []
        for i in range(10):
            r = (size + 3) if i % 2 == 0 else (size + 3) * 0.45
            a = -math.pi / 2 + i * math.pi / 5
            points.append((x + r * math.cos(a), y + r * math.sin(a)))
        canvas.polygon(points, colour, outline=dark)


def terrain_of(roots, root):
    for r in roots:
        for node in r.walk():
            t = node.component("TerrainCollider")
            if t and t.get("heightMap"):
                return node, t
    return None, None


def sample(grid, gw, gh, u, v):
    """Bilinear sample at grid coordinates u (column) and v (row), clamped."""
    u = min(max(u, 0.0), gw - 1.0)
    v = min(max(v, 0.0), gh - 1.0)
    i, j = min(int(u), gw - 2), min(int(v), gh - 2)
    fu, fv = u - i, v - j
    a, b = grid[j][i], grid[j][i + 1]
    c, d = grid[j + 1][i], grid[j + 1][i + 1]
    return (a * (1 - fu) + b * fu) * (1 - fv) + (c * (1 - fu) + d * fu) * fv


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


SEA_DEEP, SEA_SHALLOW = (22, 58, 108), (64, 128, 176)
SAND, GRASS, GRASS_HIGH = (221, 204, 150), (98, 152, 72), (70, 118, 58)
ROCK, ROCK_HIGH, PATH, WOOD = (132, 124, 112), (178, 172, 166), (186, 160, 112), (150, 104, 58)


def ground_colour(h, sea, slope):
    if h < sea:
        return mix(SEA_SHALLOW, SEA_DEEP, (sea - h) / 8.0)
    above = h - sea
    if above < 1.2:
        c = SAND
    elif above < 14:
        c = mix(GRASS, GRASS_HIGH, (above - 1.2) / 12.8)
    else:
        c = mix(ROCK, ROCK_HIGH, (above - 14) / 20)
    if slope > 1.1 and above >= 1.2:
        c = mix(c, ROCK, (slope - 1.1) / 0.8)
    return c


class Map:
    def __init__(self, root):
        self.root = root
        self.roots = load_scene(root)
        self.pieces, self.unplaced = find_pieces(self.roots)
        self.routes = bot_routes(root, self.roots)
        self.terrain_node, self.terrain = terrain_of(self.roots, root)
        self.sea = DEFAULT_SEA
        for r in self.roots:
            for node in r.walk():
                if "Waves" in node.types:
                    self.sea = node.position[1]
                    break
        self.grounds, self.waters, self.volumes, self.walls = [], [], [], []
        for r in self.roots:
            for node in r.walk():
                self.collect_areas(node)
        self.bounds()

    def collect_areas(self, node):
        if node is self.terrain_node or not node.placed:
            return
        box = node.component("BoxCollider")
        if box and node.parent and node.parent.name == COAST_WALL and not box.get("isTrigger"):
            # Drawn along its length: the box is thin across and the line is where it stands.
            size = box.get("size", [1, 1, 1])
            ends = node.footprint([0, 0, size[2]], box.get("center", [0, 0, 0]))
            self.walls.append((ends[0], ends[2]))
            return
        waves = node.component("Waves")
        if waves:
            n = float(waves.get("Dimension", 0))  # a grid of n one-metre cells from the corner
            self.waters.append(("sea", node.footprint([n, 0, n], (n / 2, 0, n / 2))))
        if box and "WaterKiller" in node.types:
            self.waters.append(("danger", node.footprint(box.get("size", [1, 1, 1]),
                                                         box.get("center", [0, 0, 0]))))
        elif (box and not box.get("isTrigger") and node.layer == "Ground" and
              any("Renderer" in n.types for n in node.walk())):
            renderer = node.component("Renderer") or {}
            colour = SAND if renderer.get("material") == "Sand" else WOOD
            self.grounds.append((colour, node.footprint(box.get("size", [1, 1, 1]),
                                                        box.get("center", [0, 0, 0]))))
        elif (node.component("Renderer") or {}).get("mesh") == "Shore":
            # A shore's size is its dry width from the back edge (x = 0) seaward, its height
            # and its length; what runs on under the sea is left to the sea's colour.
            size = (node.component("Renderer") or {}).get("size", [1, 1, 1])
            self.grounds.append((SAND, node.footprint([size[0], 0, size[2]],
                                                      (size[0] / 2, 0, 0))))
        elif box and box.get("isTrigger") and kind_of(node) in ("cave", "volume", "chase"):
            self.volumes.append(node.footprint(box.get("size", [1, 1, 1]),
                                               box.get("center", [0, 0, 0])))

    def bounds(self):
        xs, zs = [], []
        if self.terrain:
            size = self.terrain.get("size", [0, 0])
            size = size if isinstance(size, list) else [size, size]
            x0, z0 = self.terrain_node.position[0], self.terrain_node.position[2]
            xs += [x0, x0 + size[0]]
            zs += [z0, z0 + size[-1]]
        for p in self.pieces:
            xs.append(p.x)
            zs.append(p.z)
        for _, pts in self.grounds:
            xs += [q[0] for q in pts]
            zs += [q[1] for q in pts]
        if not xs:
            xs, zs = [0, 100], [0, 100]
        self.x0, self.x1 = math.floor(min(xs) - PAD), math.ceil(max(xs) + PAD)
        self.z0, self.z1 = math.floor(min(zs) - PAD), math.ceil(max(zs) + PAD)
        self.main = View(self.x0, self.z0, self.x1, self.z1, PX, 0, 0)
        self.mw, self.mh = self.main.w, self.main.h

    def heights(self):
        """(columns, rows, heights in metres, the path mask or None), or None without terrain."""
        if not self.terrain:
            return None
        name = "assets/terrain/" + str(self.terrain["heightMap"]) + ".png"
        try:
            w, h, _, depth, rows = read_png(os.path.join(self.root, name))
        except (OSError, ValueError, KeyError, struct.error, zlib.error) as e:
            raise SystemExit("%s (the height map of %s): cannot be read: %s" % (name, SCENE, e))
        lo, hi = (self.terrain.get("heightRange") or [0, 1])[:2]
        top = 65535.0 if depth == 16 else 255.0
        grid = [[lo + (v / top) * (hi - lo) for v in r] for r in rows]
        paths = None
        renderer = self.terrain_node.component("Renderer") or {}
        if renderer.get("paths"):
            p = os.path.join(self.root, "assets/terrain", renderer["paths"] + ".png")
            if os.path.exists(p):
                pw, ph, ch, _, prow = read_png(p)
                paths = (pw, ph, [[row[i * ch] / 255.0 for i in range(pw)] for row in prow])
        return w, h, grid, paths

    def inset_view(self):
        """A closer look at the most crowded place: the pieces within 22 m of the piece with the
        most neighbours, when there are enough of them to crowd the main map."""
        if not self.pieces:
            return None
        def near(p, r):
            return [q for q in self.pieces if math.hypot(q.x - p.x, q.z - p.z) <= r]
        best = max(sorted(self.pieces, key=lambda p: p.node.path), key=lambda p: len(near(p, 12)))
        group = near(best, 22)
        if len(group) < 5:
            return None
        cx = (min(q.x for q in group) + max(q.x for q in group)) / 2
        cz = (min(q.z for q in group) + max(q.z for q in group)) / 2
        half = INSET_PX / INSET_SCALE / 2
        top = self.panel_bottom
        return View(cx - half, cz - half, cx + half, cz + half, INSET_SCALE, self.mw + 10, top)

    def draw(self):
        self.panel_bottom = 0
        c = Canvas(self.mw + PANEL, self.mh)
        self.draw_view(c, self.main)
        self.draw_panel(c)
        self.inset = self.inset_view()
        if self.inset:
            v = self.inset
            c.clip = (0, 0, c.w, c.h)
            c.rect(v.left - 2, v.top - 2, v.left + v.w + 2, v.top + v.h + 2, (255, 255, 255))
            self.draw_view(c, v)
            c.clip = (0, 0, c.w, c.h)
            c.text(v.left, v.top + v.h + 6, "CLOSER: %d M ACROSS AROUND X%d Z%d" % (
                round(v.x1 - v.x0), round((v.x0 + v.x1) / 2), round((v.z0 + v.z1) / 2)),
                (235, 235, 235))
            # where it is on the main map
            x0, y0 = self.main.to_px(v.x0, v.z1)
            x1, y1 = self.main.to_px(v.x1, v.z0)
            for (ax, ay), (bx, by) in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)),
                                       ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
                c.line(ax, ay, bx, by, (255, 255, 255), 1)
        return c

    def draw_view(self, c, v):
        c.clip = (v.left, v.top, v.left + v.w, v.top + v.h)
        self.draw_ground(c, v)
        for colour, pts in self.grounds:
            c.polygon([v.to_px(*p) for p in pts], colour, outline=(60, 40, 20))
        for kind, pts in self.waters:
            scr = [v.to_px(*p) for p in pts]
            if kind == "sea":
                c.polygon(scr, (120, 180, 220), 0.35)
            else:
                for (x0, y0), (x1, y1) in zip(scr, scr[1:] + scr[:1]):
                    c.line(x0, y0, x1, y1, (220, 30, 30), 2, dash=6)
        for pts in self.volumes:
            scr = [v.to_px(*p) for p in pts]
            for (x0, y0), (x1, y1) in zip(scr, scr[1:] + scr[:1]):
                c.line(x0, y0, x1, y1, (250, 250, 250), 1, dash=3)
        for a, b in self.walls:
            (x0, y0), (x1, y1) = v.to_px(*a), v.to_px(*b)
            c.line(x0, y0, x1, y1, WALL_COLOUR, 2)
        self.draw_grid(c, v)
        taken = self.draw_route(c, v)
        self.draw_pieces(c, v, taken)

    def draw_ground(self, c, v):
        data = self.heights_cache = getattr(self, "heights_cache", None) or self.heights()
        tx0 = tz0 = ty = 0.0
        if data:
            gw, gh, grid, paths = data
            size = self.terrain.get("size", [1, 1])
            size = size if isinstance(size, list) else [size, size]
            tx0, tz0 = self.terrain_node.position[0], self.terrain_node.position[2]
            ty = self.terrain_node.position[1]
            cell_x, cell_z = size[0] / (gw - 1), size[-1] / (gh - 1)
        for py in range(v.h):
            z = v.z1 - (py + 0.5) / v.scale
            for px in range(v.w):
                x = v.x0 + (px + 0.5) / v.scale
                colour = SEA_DEEP
                if data:
                    u, w = (x - tx0) / cell_x, (z - tz0) / cell_z
                    if 0 <= u <= gw - 1 and 0 <= w <= gh - 1:
                        h = ty + sample(grid, gw, gh, u, w)
                        dx = (sample(grid, gw, gh, u + 0.5, w) - sample(grid, gw, gh, u - 0.5, w)) / cell_x
                        dz = (sample(grid, gw, gh, u, w + 0.5) - sample(grid, gw, gh, u, w - 0.5)) / cell_z
                        colour = ground_colour(h, self.sea, math.hypot(dx, dz))
                        if paths and h >= self.sea:
                            pw, ph, mask = paths
                            m = sample(mask, pw, ph, u * (pw - 1) / (gw - 1), w * (ph - 1) / (gh - 1))
                            colour = mix(colour, PATH, m)
                        if h >= self.sea:  # light from the north-west
                            shade = 1.0 + max(-0.45, min(0.45, (-dx + dz) * 0.9))
                            colour = tuple(min(255, k * shade) for k in colour)
                c.set(v.left + px, v.top + py, tuple(int(k) for k in colour))

    def draw_grid(self, c, v):
        """A line every 50 m (10 m close up) with its coordinate, so a place can be read off."""
        step = 50 if v.scale < 6 else 10
        for x in range(int(math.ceil(v.x0 / step)) * step, int(v.x1) + 1, step):
            sx, _ = v.to_px(x, 0)
            for sy in range(v.top, v.top + v.h, 4):
                c.blend(sx, sy, (255, 255, 255), 0.35)
            c.text(int(sx) + 3, v.top + 3, "X" + str(x), (255, 255, 255))
        for z in range(int(math.ceil(v.z0 / step)) * step, int(v.z1) + 1, step):
            _, sy = v.to_px(0, z)
            for sx in range(v.left, v.left + v.w, 4):
                c.blend(sx, sy, (255, 255, 255), 0.35)
            c.text(v.left + 3, int(sy) + 3, "Z" + str(z), (255, 255, 255))

    def route_stops(self):
        if any(stops for _, stops in self.routes):
            return [(name, [n for _, n in stops if n is not None and n.placed])
                    for name, stops in self.routes]
        return [("story order", [p.node for p in story_order(self.pieces)])]

    def draw_route(self, c, v):
        """The route's legs, then each stop's number beside it; returns the numbers' boxes."""
        colours = [(255, 255, 255), (255, 230, 90)]
        boxes = []
        for r, (_, nodes) in enumerate(self.route_stops()):
            pts = [v.to_px(n.position[0], n.position[2]) for n in nodes]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                c.line(x0, y0, x1, y1, (0, 0, 0), 3, dash=8)
                c.line(x0, y0, x1, y1, colours[r % 2], 1, dash=8)
            for i, (x, y) in enumerate(pts, 1):
                if not c.inside(x, y):
                    continue
                text = "#" + str(i)
                box = (int(x) - text_width(text, 1) - 9, int(y) - 18, int(x) - 5, int(y) - 7)
                if any(overlap(box, b) for b in boxes):
                    continue  # a stop visited again, or one beside another: its first number shows
                boxes.append(box)
                c.rect(box[0], box[1], box[2], box[3], colours[r % 2])
                c.text(box[0] + 2, box[1] + 2, text, (0, 0, 0))
        return boxes

    def draw_pieces(self, c, v, taken):
        """Markers, then labels placed clear of each other and of the boxes in `taken`."""
        order = sorted(self.pieces, key=lambda p: (p.kind == "mushroom", p.node.path))
        big = v.scale >= 6
        for p in order:
            x, y = v.to_px(p.x, p.z)
            _, colour, shape, _ = KINDS[p.kind]
            small = p.kind in ("mushroom", "flower", "food")
            marker(c, x, y, shape, colour, (4 if small else 6) if big else (3 if small else 5))
        for p in order:
            x, y = v.to_px(p.x, p.z)
            if c.inside(x, y):
                self.place_label(c, v, x, y, p.label, taken)

    def place_label(self, c, v, x, y, text, taken):
        w, h = text_width(text, 1) + 4, 11
        best = None
        for dist in (8, 16, 26, 38, 52):
            for dx, dy in ((1, 0), (-1, 0), (0, -1), (0, 1), (1, -1), (-1, -1), (1, 1), (-1, 1)):
                bx = x + dx * dist - (w if dx < 0 else 0 if dx > 0 else w / 2)
                by = y + dy * dist - (h if dy < 0 else 0 if dy > 0 else h / 2)
                box = (int(bx), int(by), int(bx) + w, int(by) + h)
                if (box[0] < v.left or box[1] < v.top or box[2] > v.left + v.w or
                        box[3] > v.top + v.h):
                    continue
                if not any(overlap(box, t) for t in taken):
                    best = box
                    break
            if best:
                break
        if not best:
            best = (int(x) + 8, int(y) - h // 2, int(x) + 8 + w, int(y) + h - h // 2)
        taken.append(best)
        cx, cy = (best[0] + best[2]) / 2, (best[1] + best[3]) / 2
        if math.hypot(cx - x, cy - y) > 14:
            c.line(x, y, min(max(x, best[0]), best[2]), min(max(y, best[1]), best[3]), (0, 0, 0))
        c.rect(best[0], best[1], best[2], best[3], (0, 0, 0), 0.6)
        c.text(best[0] + 2, best[1] + 2, text, (255, 255, 255))

    def draw_panel(self, c):
        x0 = self.mw
        c.clip = (0, 0, c.w, c.h)
        c.rect(x0, 0, x0 + PANEL, self.mh, (34, 34, 40))
        c.text(x0 + 14, 14, "THE ISLAND", (255, 255, 255), 2)
        c.text(x0 + 14, 36, "FROM " + SCENE.upper(), (190, 190, 190))
        y = 58
        used = {p.kind for p in self.pieces}
        col = 0
        for kind, (text, colour, shape, _) in KINDS.items():
            if kind not in used:
                continue
            lx = x0 + col * (PANEL // 2)
            marker(c, lx + 24, y + 4, shape, colour, 3 if shape == "dot" else 4)
            c.text(lx + 40, y, text.upper().replace(" (ITS NUMBER)", ""), (235, 235, 235))
            col = 1 - col
            y += 18 if col == 0 else 0
        y += 18 if col else 0
        y += 6
        keys = [(SEA_DEEP, "SEA"), (SAND, "SAND"), (GRASS, "GRASS"), (ROCK, "ROCK"), (PATH, "PATH"),
                (WOOD, "PIER / DECK")]
        for i, (colour, text) in enumerate(keys):
            lx, ly = x0 + (i % 3) * (PANEL // 3), y + (i // 3) * 16
            c.rect(lx + 16, ly, lx + 32, ly + 10, colour)
            c.text(lx + 38, ly + 2, text.split(" /")[0], (235, 235, 235))
        y += 36
        routes = self.route_stops()
        label = "BOT ROUTE" if routes[0][0] != "story order" else "STORY ORDER"
        for colour, width, dash, text in (((220, 30, 30), 2, 3, "DANGEROUS WATER"),
                                          (WALL_COLOUR, 2, 0, "COAST WALL (UNSEEN)"),
                                          ((250, 250, 250), 1, 3, "TRIGGER VOLUME"),
                                          ((255, 255, 255), 1, 4, label)):
            c.line(x0 + 16, y + 5, x0 + 32, y + 5, colour, width, dash=dash)
            c.text(x0 + 40, y + 2, text, (235, 235, 235))
            y += 16
        c.text(x0 + 40, y + 2, "(#1, #2 ... STOP BY STOP)", (190, 190, 190))
        y += 26
        c.rect(x0 + 16, y, x0 + 16 + 50 * PX, y + 4, (255, 255, 255))
        c.text(x0 + 16, y + 8, "50 M", (255, 255, 255))
        c.text(x0 + PANEL - 40, y - 18, "N", (255, 255, 255), 2)
        c.line(x0 + PANEL - 35, y + 14, x0 + PANEL - 35, y - 2, (255, 255, 255), 2)
        y += 24
        c.text(x0 + 14, y, "NORTH IS +Z, EAST +X. LABELS: OBJECT NAMES", (190, 190, 190))
        self.panel_bottom = y + 22

    def markdown(self):
        lines = [
            "# The island map",
            "",
            "![The island](island-map.png)",
            "",
            "Drawn from `%s` by `tools/draw_island_map.py`: the terrain from its height map, "
            "shaded by height (sea, sand, grass, rock) with the trodden ground, the ground boxes "
            "and pier decks, the water objects, the unseen coast wall that keeps the player on "
            "the land (`%s`, orange) and every story piece at its place, labelled "
            "with its object's name (mushrooms with their numbers). North (+z) is up, east (+x) "
            "to the right; the grid lines are 50 m apart and carry their coordinate." % (SCENE, COAST_WALL),
            "",
            "Regenerate it after moving, adding or removing objects in the scene:",
            "",
            "```",
            "python3 tools/draw_island_map.py",
            "```",
            "",
            "`tools/lint.sh` and CI run `python3 tools/draw_island_map.py --check`, which fails "
            "when the checked-in map differs from what the scene gives now.",
            "",
            "## Legend",
            "",
            "| marker | colour | what | found by |",
            "| --- | --- | --- | --- |",
        ]
        by_kind = {}
        for component, kind in COMPONENT_KINDS:
            by_kind.setdefault(kind, []).append("`" + component + "`")
        by_kind.setdefault("flower", []).append("tag `Flower`")
        for kind, (text, colour, shape, _) in KINDS.items():
            lines.append("| %s | #%02X%02X%02X | %s | %s |" % (
                shape, *colour, text, ", ".join(by_kind.get(kind, []))))
        lines += ["", "The route is a dashed line: " + (
            "the objects the bot's playthrough scripts walk or teleport to, in order (white: the first script, yellow: the second)."
            if self.route_stops()[0][0] != "story order" else
            "no bot playthrough script (`%s`) walks or teleports yet, so it joins the pieces in the "
            "story's order." % ROUTE_SCRIPTS), ""]
        lines += ["## The pieces", "", "| piece | kind | x | y | z |", "| --- | --- | --- | --- | --- |"]
        for p in sorted(self.pieces, key=lambda p: (KINDS[p.kind][3], mushroom_number(p), p.node.path)):
            lines.append("| `%s` | %s | %g | %g | %g |" % (p.node.path, KINDS[p.kind][0],
                                                          round(p.x, 1), round(p.y, 1), round(p.z, 1)))
        if self.unplaced:
            lines += ["", "Without a place of their own (not drawn): " +
                      ", ".join("`%s` (%s)" % (path, KINDS[k][0]) for path, k in self.unplaced) + "."]
        for name, stops in self.routes:
            lines += ["", "## Route of `%s`" % name, ""]
            if not stops:
                lines.append("It walks and teleports nowhere.")
            for i, (target, node) in enumerate(stops, 1):
                lines.append("%d. `%s`%s" % (i, target, "" if node else " (no such object)"))
        if not any(stops for _, stops in self.routes):
            lines += ["", "## Story order", ""]
            for i, p in enumerate(story_order(self.pieces), 1):
                lines.append("%d. `%s` (%s)" % (i, p.node.path, KINDS[p.kind][0]))
        return "\n".join(lines) + "\n"


class View:
    """A part of the world drawn into a rectangle of the picture."""

    def __init__(self, x0, z0, x1, z1, scale, left, top):
        self.x0, self.z0, self.x1, self.z1, self.scale = x0, z0, x1, z1, scale
        self.left, self.top = left, top
        self.w, self.h = int(round((x1 - x0) * scale)), int(round((z1 - z0) * scale))

    def to_px(self, x, z):
        """North (+z) is up, east (+x) to the right."""
        return self.left + (x - self.x0) * self.scale, self.top + (self.z1 - z) * self.scale


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail when the checked-in map differs from the scene")
    parser.add_argument("--root", default=ROOT, help="the source tree (default: this one)")
    args = parser.parse_args()
    m = Map(args.root)
    canvas = m.draw()
    md = m.markdown()
    png_path, md_path = os.path.join(args.root, OUT_PNG), os.path.join(args.root, OUT_MD)
    if args.check:
        stale = []
        try:
            w, h, ch, depth, rows = read_png(png_path)
            same = (w, h, ch, depth) == (canvas.w, canvas.h, 3, 8) and all(
                bytes(rows[y]) == bytes(canvas.px[y * w * 3:(y + 1) * w * 3]) for y in range(h))
        except (OSError, ValueError, KeyError, TypeError):
            same = False
        if not same:
            stale.append(OUT_PNG)
        try:
            with open(md_path, encoding="utf-8") as f:
                if f.read() != md:
                    stale.append(OUT_MD)
        except OSError:
            stale.append(OUT_MD)
        if stale:
            print("the island map is not what %s gives now: %s; run python3 tools/draw_island_map.py"
                  % (SCENE, ", ".join(stale)), file=sys.stderr)
            return 1
        return 0
    with open(png_path, "wb") as f:
        f.write(png_bytes(canvas.w, canvas.h, canvas.px))
    with open(md_path, "w", encoding="utf-8") as f:
        f.write(md)
    print("wrote %s (%d × %d) and %s" % (OUT_PNG, canvas.w, canvas.h, OUT_MD))
    return 0


if __name__ == "__main__":
    sys.exit(main())
