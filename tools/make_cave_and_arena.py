#!/usr/bin/env python3
"""Builds the cave's rocks and the arena's furnishings into assets/scenes/Island.json.

The cave (tools/make_island_terrain.py makes its hill: a hollow with a cut into it from the
north-east) gets a rock roof over the hollow, a brow of rock over its mouth with a rock at each
side, boulders on its crest and slopes, rubble along its inner walls and flat stones on its
floor: `CaveRocks`, after `Cave`. The arena (inside `ArenaFence`) gets a ring of low stones
round the fighting ground, stumps to sit on, torches and banners by its fence: `ArenaGround`,
after `ArenaFence`. The fighting ground inside the stones stays free, and so do the fence's gap
and its east gate.

A rock's shape follows from its seed as the game makes it (a jittered ellipsoid, see
`rock_shape`), so each rock's collider is fitted to it: a box a little inside the rock, turned
with it. Colliders are `NotWalkable`: enemies' paths go round them. The cave's roof is on the
`Ground` layer, so a player who climbs onto it stands and jumps there as on the hill.

Both objects are rebuilt in place each run; same script, same bytes. Run it after changing the
terrain or the props, then python3 tools/draw_island_map.py.

Run: python3 tools/make_cave_and_arena.py   (--check: fail when the scene's objects are not what
this script gives now; tools/lint.sh runs it)
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_island_props as props  # noqa: E402
import make_island_terrain as terrain  # noqa: E402

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes",
                     "Island.json")
CAVE_NAME, ARENA_NAME = "CaveRocks", "ArenaGround"

ROCK = "#7A7670"       # weathered rock in the sun
DARK_ROCK = "#58544F"  # the cave's inside
FLOOR_STONE = "#746C61"
MASK = (1 << 64) - 1

# The arena: its fence's radius, the fence's gap (west, where the troll stands) and its east gate,
# as angles from +x toward +z round the arena's centre.
ARENA_FENCE = 19.0
ARENA_GAP = math.degrees(math.atan2(61.54 - 70.0, 133.08 - 150.0)) % 360.0
ARENA_GATE = 0.0


class PropRandom:
    """The game's prop generator (SplitMix64), so a seed gives here what it gives in the game."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return (z ^ (z >> 31)) >> 32

    def range(self, low, high):
        return low + (high - low) * self.next() / 4294967295.0


def rock_shape(seed):
    """A rock at scale 1: its ellipsoid's radii (x, y, z), the height of its centre and its turn
    (radians) about the vertical. The game jitters every corner by up to 0.22 on each axis."""
    random = PropRandom(seed)
    random.next()  # its colour's variation
    rx, ry, rz = random.range(0.7, 1.1), random.range(0.45, 0.7), random.range(0.6, 1.0)
    return (rx, ry, rz), ry * 0.55, random.range(0.0, 2 * math.pi)


JITTER = 0.22


def r2(v):
    return round(v, 2)


def ground(x, z):
    return props.ground(HEIGHTS, CELL, x, z)


def rock(name, seed, x, y, z, width, height, color, layer=None, collider=True):
    """A rock `width` across at scale (both ways on the ground) and `height` up, standing on y;
    its collider a box inside its ellipsoid, turned as the rock is."""
    (rx, ry, rz), cy, turn = rock_shape(seed)
    o = {"name": name}
    if layer:
        o["layer"] = layer
    o["transform"] = {"position": [r2(x), r2(y), r2(z)]}
    o["components"] = [{"type": "Renderer", "mesh": "Rock", "seed": seed,
                        "size": [r2(width), r2(height), r2(width)], "color": color}]
    if collider:
        # A box through the middle of the ellipsoid reaches 0.7 of its radii on the ground and
        # 0.8 of its height up from its centre; what the jitter takes off is taken off too.
        half = [max(rx * width * 0.7 - JITTER * width, 0.2), ry * height * 0.8,
                max(rz * width * 0.7 - JITTER * width, 0.2)]
        o["children"] = [{
            "name": "Shape",
            "transform": {"rotation": [0, round(math.degrees(turn), 1), 0]},
            "components": [{"type": "BoxCollider", "center": [0, r2(cy * height), 0],
                            "size": [r2(2 * half[0]), r2(2 * half[1]), r2(2 * half[2])],
                            "navMeshArea": "NotWalkable"}]}]
        if layer:
            o["children"][0]["layer"] = layer
    return o


def reach(seed, width):
    """How far a rock of this width can reach from its centre on the ground, jitter included."""
    (rx, _, rz), _, _ = rock_shape(seed)
    return max(rx, rz) * width + JITTER * width


OWN = {CAVE_NAME, ARENA_NAME, "Cave", "Terrain"}
PLACES = []  # x, z, name of the scene's other placed objects, kept clear of the cave's rocks


def keep_clear(name, x, z, radius):
    """Fails when a rock standing on the ground would reach to within a step of another object
    of the scene (the sabre, the lamp, the mushrooms by the start)."""
    for px, pz, other in PLACES:
        if math.hypot(x - px, z - pz) < radius + 1.2:
            raise SystemExit("%s at %.1f, %.1f reaches %s at %.1f, %.1f" % (name, x, z, other,
                                                                          px, pz))


def polar(centre, angle, radius):
    return centre[0] + math.cos(angle) * radius, centre[1] + math.sin(angle) * radius


def off_mouth(angle):
    """How far (radians) an angle round the cave is from its mouth."""
    return abs(math.atan2(math.sin(angle - terrain.CAVE_MOUTH), math.cos(angle - terrain.CAVE_MOUTH)))


def cave():
    c = terrain.CAVE
    floor = terrain.MEADOW
    crest = floor + terrain.CAVE_HEIGHT
    mouth = (math.cos(terrain.CAVE_MOUTH), math.sin(terrain.CAVE_MOUTH))
    side = (-mouth[1], mouth[0])
    children = []

    def add(kind, seed, x, z, width, height, color, lift=-0.3, y=None, layer=None, collider=True):
        n = sum(1 for o in children if o["name"].startswith(kind)) + 1
        if y is None:  # standing on the ground, not overhead
            keep_clear("%s%d" % (kind, n), x, z, reach(seed, width))
        y = ground(x, z) + lift if y is None else y
        children.append(rock("%s%d" % (kind, n), seed, x, y, z, width, height, color, layer,
                             collider))

    # The roof: one wide slab over the hollow resting on the crest all round, and craggy lumps
    # on it, so from outside the hill reads as rock and from inside the light stays out.
    add("Roof", 412, c[0], c[1], 9.5, 2.6, DARK_ROCK, y=crest - 0.9, layer="Ground")
    for k, (a, r, w, seed) in enumerate([(2.2, 3.5, 5.5, 421), (3.9, 4.0, 5.0, 422),
                                         (5.4, 3.0, 5.5, 423), (0.9, 4.5, 4.5, 424)]):
        x, z = polar(c, a, r)
        add("Roof", seed, x, z, w, 2.4, ROCK, y=crest - 0.2, layer="Ground")

    # The mouth: a brow of rock over it, its underside well above a head, and a tall rock at each
    # side, leaving the way in at least four metres wide.
    bx, bz = c[0] + mouth[0] * 8.6, c[1] + mouth[1] * 8.6
    add("Brow", 431, bx, bz, 6.5, 2.2, ROCK, y=floor + 4.6, layer="Ground")
    for k, sign in enumerate((1, -1)):
        seed, width = 441 + k, 3.2
        across = 2.1 + reach(seed, width)
        x = c[0] + mouth[0] * 9.4 + side[0] * across * sign
        z = c[1] + mouth[1] * 9.4 + side[1] * across * sign
        add("Jamb", seed, x, z, width, 5.5, ROCK, lift=-0.6)

    def ring(kind, count, phase, clear, radius, seed, width, height, lift):
        """`count` rocks round the hill at `radius` (give or take a metre), none within `clear`
        radians of the mouth; widths from width[0] to width[1]."""
        for k in range(count):
            a = terrain.CAVE_MOUTH + (k + phase) / count * 2 * math.pi
            if off_mouth(a) < clear:
                continue
            x, z = polar(c, a, radius + terrain.hash01(k, seed, 71))
            w = width[0] + (width[1] - width[0]) * terrain.hash01(k, seed + 1, 71)
            add(kind, seed + k, x, z, w, height, ROCK, lift=lift)

    # Boulders along the crest and down the outer slope, clear of the cut.
    ring("Crest", 16, 0.5, 0.75, 9.6, 450, (3.4, 4.6), 3.0, -0.8)
    ring("Slope", 22, 0.25, 0.6, 12.3, 470, (2.0, 3.4), 2.4, -0.4)

    # The inner walls: dark rock over the hollow's slopes all round but the mouth, hung from the
    # crest so that their feet stay off the floor.
    for k in range(11):
        a = terrain.CAVE_MOUTH + (k + 1) / 12.0 * 2 * math.pi
        x, z = polar(c, a, 8.2)
        add("Wall", 540 + k, x, z, 3.8, 4.6, DARK_ROCK, lift=-2.6)

    # Rocks lining the cut's sides outside the mouth, so its banks read as broken rock.
    # (Only one on the north bank: the sabre lies just past it.)
    for k, along in enumerate((10.4, 11.9)):
        for j, sign in enumerate((1, -1) if k == 0 else (-1,)):
            seed = 490 + 2 * k + j
            width = 2.6 - 0.3 * k
            across = terrain.cave_cut_width(along) + 0.6 + 0.5 * reach(seed, width)
            x = c[0] + mouth[0] * along + side[0] * across * sign
            z = c[1] + mouth[1] * along + side[1] * across * sign
            add("Bank", seed, x, z, width, 2.6 - 0.4 * k, ROCK, lift=-0.5)

    # Rubble at the foot of the inner walls, leaving the floor and the way in free.
    for k in range(9):
        a = terrain.CAVE_MOUTH + (k + 1) / 10.0 * 2 * math.pi
        x, z = polar(c, a, 6.4 + 0.5 * terrain.hash01(k, 5, 71))
        add("Rubble", 500 + k, x, z, 1.3 + 0.8 * terrain.hash01(k, 6, 71), 1.6, DARK_ROCK)

    # Flat stones set in the earth of the floor: too low to trip on, so no colliders.
    for k in range(18):
        a = k * 2.39996  # the golden angle spreads them evenly
        r = 0.8 + 4.4 * math.sqrt((k + 0.5) / 18.0)
        x, z = polar(c, a, r)
        add("FloorStone", 520 + k, x, z, 0.8 + 0.5 * terrain.hash01(k, 7, 71), 0.12, FLOOR_STONE,
            lift=-0.03, collider=False)
    return {"name": CAVE_NAME, "children": children}


def facing_centre(x, z, centre):
    """The yaw (degrees) that turns an object's +z toward the centre."""
    return round(math.degrees(math.atan2(centre[0] - x, centre[1] - z)), 1)


def part(name, mesh, y, size, color, rotation=None, material=None):
    o = {"name": name, "transform": {"position": [0, r2(y), 0]},
         "components": [{"type": "Renderer", "mesh": mesh, "size": size, "color": color}]}
    if material:
        o["components"][0]["material"] = material
    if rotation:
        o["transform"]["rotation"] = rotation
    return o


def post_collider(height, width=0.25):
    return {"type": "BoxCollider", "center": [0, r2(height / 2), 0],
            "size": [width, r2(height), width], "navMeshArea": "NotWalkable"}


def torch(name, x, z, seed):
    """A pole with an iron basket of fire on top: a flame and sparks rising from it."""
    flame = {"name": "Fire", "transform": {"position": [0, 2.3, 0]},
             "components": [
                 {"type": "Renderer", "color": "#E8561A"},
                 {"type": "ParticleEffect", "looping": True, "startLifetime": 0.5,
                  "startSpeed": 0.2, "startSize": 0.22, "gravityModifier": -0.2,
                  "emissionRate": 10, "maxParticles": 12, "shape": "Sphere",
                  "shapeRadius": 0.08, "randomSeed": seed}]}
    return {"name": name, "transform": {"position": [r2(x), r2(ground(x, z) - 0.05), r2(z)]},
            "components": [post_collider(2.4)],
            # The pole runs on a metre into the ground: as long as that, it is drawn as far off
            # as the big things are, so the fire never floats over nothing in the distance.
            "children": [part("Pole", "Cylinder", 0.6, [0.13, 3.05, 0.13], "#5B4030"),
                         part("Basket", "Cylinder", 2.12, [0.38, 0.22, 0.38], "#34343A"),
                         part("Flame", "Cone", 2.4, [0.3, 0.42, 0.3], "#FFA83A", material="Fire"),
                         part("Core", "Cone", 2.33, [0.18, 0.3, 0.18], "#FFE7A0",
                              material="LampGlassBright"), flame]}


def banner(name, x, z, centre, cloth):
    """A tall pole with a crossbar and a cloth hanging from it, turned to face the centre."""
    return {"name": name,
            "transform": {"position": [r2(x), r2(ground(x, z) - 0.05), r2(z)],
                          "rotation": [0, facing_centre(x, z, centre), 0]},
            "components": [post_collider(4.6, 0.2)],
            # The cloth is big enough to be drawn from across the arena.
            "children": [part("Pole", "Cylinder", 2.3, [0.13, 4.6, 0.13], "#5B4030"),
                         part("Bar", "Box", 4.42, [1.7, 0.09, 0.09], "#5B4030"),
                         part("Cloth", "Box", 3.0, [1.5, 2.7, 0.05], cloth),
                         part("Stripe", "Box", 2.1, [1.5, 0.2, 0.06], "#C9A24A"),
                         part("Hem", "Box", 4.15, [1.5, 0.14, 0.06], "#C9A24A"),
                         part("Knob", "Sphere", 4.66, [0.18, 0.18, 0.18], "#C9A24A")]}


def away_from(angle, openings, margin):
    return all(abs((angle - o + 180.0) % 360.0 - 180.0) > margin for o in openings)


def arena():
    a = terrain.ARENA
    openings = (ARENA_GAP, ARENA_GATE)
    children = []
    # A ring of low stones round the fighting ground, open at the gap and the gate: stepped over,
    # not walked round, so they have no colliders.
    ring = 15.8
    count = int(2 * math.pi * ring / 2.1)
    k = 0
    for i in range(count):
        deg = i * 360.0 / count
        if not away_from(deg, openings, 11.0):
            continue
        k += 1
        x, z = polar(a, math.radians(deg), ring + 0.3 * (terrain.hash01(i, 1, 81) - 0.5))
        w = 0.7 + 0.35 * terrain.hash01(i, 2, 81)
        children.append(rock("RingStone%d" % k, 600 + i, x, ground(x, z) - 0.08, z, w, 0.5,
                             "#8C877E", collider=False))
    # Stumps to sit on by the fence, clear of where the hunters come in.
    for k, deg in enumerate((120, 168, 250, 292, 322, 58)):
        x, z = polar(a, math.radians(deg), 17.6)
        s = 0.62 + 0.12 * terrain.hash01(k, 3, 81)
        children.append({"name": "Stump%d" % (k + 1),
                         "transform": {"position": [r2(x), r2(ground(x, z) - 0.03), r2(z)],
                                       "rotation": [0, round(deg * 7.0 % 360.0, 1), 0]},
                         "components": [
                             {"type": "Renderer", "mesh": "Stump", "seed": 640 + k,
                              "size": [r2(s * 1.2), r2(s), r2(s * 1.2)]},
                             {"type": "CapsuleCollider", "radius": r2(0.45 * s), "height": r2(s),
                              "center": [0, r2(s / 2), 0], "navMeshArea": "NotWalkable"}]})
    # Torches round the fence, a pair at the gap and at the gate, and banners behind where the
    # boss comes and across from there.
    for k, deg in enumerate((ARENA_GATE + 13, ARENA_GATE - 13, ARENA_GAP - 13, ARENA_GAP + 13,
                             72, 108, 140, 270)):
        x, z = polar(a, math.radians(deg), 17.7)
        children.append(torch("Torch%d" % (k + 1), x, z, 660 + k))
    for k, (deg, cloth) in enumerate(((84, "#6A2C8E"), (96, "#8E1F1F"), (262, "#8E1F1F"),
                                      (278, "#6A2C8E"))):
        x, z = polar(a, math.radians(deg), 18.0)
        children.append(banner("Banner%d" % (k + 1), x, z, a, cloth))
    return {"name": ARENA_NAME, "children": children}


def main():
    global HEIGHTS, CELL
    HEIGHTS, CELL = props.grid()
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene["objects"]
    PLACES[:] = [(o["transform"]["position"][0], o["transform"]["position"][2], o["name"])
                 for o in objects
                 if o.get("name") not in OWN and "position" in o.get("transform", {})]
    built = [(CAVE_NAME, "Cave", cave()), (ARENA_NAME, "ArenaFence", arena())]
    check = "--check" in sys.argv[1:]
    for name, after, new in built:
        names = [o.get("name") for o in objects]
        if check:
            if name not in names or objects[names.index(name)] != new:
                raise SystemExit("assets/scenes/Island.json: %s is not what the script gives; run "
                                 "python3 tools/make_cave_and_arena.py" % name)
        elif name in names:
            objects[names.index(name)] = new
        else:
            objects.insert(names.index(after) + 1, new)
    if check:
        return
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


HEIGHTS, CELL = None, None

if __name__ == "__main__":
    main()
