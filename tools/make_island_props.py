#!/usr/bin/env python3
"""Places the island's plants and rocks: assets/templates/IslandProps.json, one template the
island scene instances once. Trees, pines, bushes, rocks, stumps and wild flowers are scattered
on the terrain of make_island_terrain.py, standing on its very triangles, away from the paths and
from the places the story uses. The cave's rocks and the arena's furnishings are the island
scene's own (tools/make_cave_and_arena.py). The output is checked in; the build
never runs this. Same script, same file.

Run: python3 tools/make_island_props.py
"""
import json
import math
import os

import make_island_terrain as terrain

# Places the story uses, kept clear: x, z, radius.
CLEAR = [
    (94.0, 47.0, 6.0), (93.0, 50.0, 4.0), (95.0, 50.0, 4.0), (106.0, 50.0, 4.0),
    (108.0, 50.0, 4.0), (94.0, 50.0, 4.0), (115.0, 50.0, 4.0), (106.0, 47.0, 6.0),
    (102.2, 50.0, 4.0), (130.0, 60.0, 6.0), (150.0, 70.0, 24.0), (80.0, 40.0, 13.5),
    (10.0, 47.0, 6.0), (50.0, 47.0, 5.0), (60.0, 47.0, 5.0), (117.0, 50.0, 4.0),
]
PATH_CLEARANCE = 4.0


def grid():
    cell = terrain.SIZE / (terrain.SAMPLES - 1)
    heights = []
    for j in range(terrain.SAMPLES):
        z = terrain.CORNER_Z + j * cell
        row = []
        for i in range(terrain.SAMPLES):
            h = terrain.height(terrain.CORNER_X + i * cell, z)
            # As stored: rounded to the 16-bit sample the game reads.
            q = round((h - terrain.LOW) / (terrain.HIGH - terrain.LOW) * 65535)
            row.append(terrain.LOW + (terrain.HIGH - terrain.LOW) * q / 65535.0)
        heights.append(row)
    return heights, cell


def ground(heights, cell, x, z):
    """The height on the terrain's triangles, split as the game splits them."""
    fx = (x - terrain.CORNER_X) / cell
    fz = (z - terrain.CORNER_Z) / cell
    ix = min(max(int(math.floor(fx)), 0), terrain.SAMPLES - 2)
    iz = min(max(int(math.floor(fz)), 0), terrain.SAMPLES - 2)
    u, v = fx - ix, fz - iz
    h00, h10 = heights[iz][ix], heights[iz][ix + 1]
    h01, h11 = heights[iz + 1][ix], heights[iz + 1][ix + 1]
    if u + v <= 1.0:
        return h00 + (h10 - h00) * u + (h01 - h00) * v
    return h11 + (h01 - h11) * (1 - u) + (h10 - h11) * (1 - v)


def slope(heights, cell, x, z):
    h = ground(heights, cell, x, z)
    return max(abs(ground(heights, cell, x + 1, z) - h), abs(ground(heights, cell, x, z + 1) - h))


def clear_of_story(x, z, extra=0.0):
    if terrain.path_distance(x, z) < PATH_CLEARANCE + extra:
        return False
    return all(math.hypot(x - cx, z - cz) > r + extra for cx, cz, r in CLEAR)


def prop(name, mesh, x, y, z, yaw, seed, scale, collider=None, color=None):
    o = {"name": name,
         "transform": {"position": [round(x, 2), round(y, 2), round(z, 2)],
                       "rotation": [0, round(yaw, 1), 0]},
         "components": [{"type": "Renderer", "mesh": mesh, "seed": seed,
                         "size": [round(scale, 2)] * 3}]}
    if color:
        o["components"][0]["color"] = color
    if collider:
        o["components"].append(collider)
    return o


def main():
    heights, cell = grid()
    placed = []  # x, z, radius of what already stands
    children = []
    counter = {}

    def free(x, z, r):
        return all(math.hypot(x - px, z - pz) > r + pr for px, pz, pr in placed)

    def add(kind, mesh, x, z, r, seed, scale, collider=None, color=None):
        counter[kind] = counter.get(kind, 0) + 1
        y = ground(heights, cell, x, z) - 0.05
        yaw = terrain.hash01(int(x * 10), int(z * 10), 5) * 360.0
        children.append(prop("%s%d" % (kind, counter[kind]), mesh, x, y, z, yaw, seed, scale,
                             collider, color))
        placed.append((x, z, r))

    # Trees, pines and bushes on a jittered grid over the land.
    step = 6.5
    n = int(terrain.SIZE / step)
    for j in range(n):
        for i in range(n):
            x = terrain.CORNER_X + (i + terrain.hash01(i, j, 41)) * step
            z = terrain.CORNER_Z + (j + terrain.hash01(i, j, 42)) * step
            h = ground(heights, cell, x, z)
            if h < terrain.SEA_LEVEL + 2.2 or not clear_of_story(x, z):
                continue
            s = slope(heights, cell, x, z)
            wild = terrain.band_weight(x, z)
            # Woods gather where the noise says so: clumps and glades, thinner in the play band.
            woods = terrain.fbm(x / 30.0, z / 30.0, 51)
            roll = terrain.hash01(i, j, 43)
            seed = int(terrain.hash01(i, j, 44) * 1000)
            if s > 0.9:
                if roll < 0.35 and free(x, z, 1.5):
                    add("Rock", "Rock", x, z, 1.5, seed, 1.0 + 1.5 * terrain.hash01(i, j, 45))
                continue
            threshold = 0.52 if wild > 0.5 else 0.6
            if woods > threshold and roll < 0.8 and free(x, z, 2.5):
                pine = h > 27.0 or terrain.hash01(i, j, 46) < 0.3
                trunk = {"type": "CapsuleCollider", "radius": 0.3, "height": 4,
                         "center": [0, 2, 0]}
                add("Pine" if pine else "Tree", "Pine" if pine else "Tree", x, z, 2.5, seed,
                    0.85 + 0.4 * terrain.hash01(i, j, 47), trunk)
            elif woods > threshold - 0.12 and roll < 0.55 and free(x, z, 1.2):
                add("Bush", "Bush", x, z, 1.2, seed, 0.8 + 0.6 * terrain.hash01(i, j, 48))
            elif roll > 0.97 and free(x, z, 1.0):
                add("Stump", "Stump", x, z, 0.8, seed, 0.5 + 0.3 * terrain.hash01(i, j, 49))
            elif roll > 0.9 and free(x, z, 1.0):
                add("Stone", "Rock", x, z, 1.0, seed, 0.4 + 0.5 * terrain.hash01(i, j, 50))

    # Wild flowers in the meadow, white and blue, so the speed flower's yellow stays its own.
    for k in range(140):
        x = 0.0 + 170.0 * terrain.hash01(k, 3, 61)
        z = 20.0 + 70.0 * terrain.hash01(k, 4, 61)
        if not clear_of_story(x, z, -2.0) or not free(x, z, 0.6):
            continue
        color = "#F4F4F0" if k % 2 else "#6C8CE0"
        add("WildFlowers", "Flowers", x, z, 0.6, 700 + k, 0.9, None, color)

    # Barrels by the way to the gate: a model made in a modelling tool's format (glTF).
    for k, (x, z) in enumerate([(98.6, 43.9), (99.5, 44.3), (98.9, 44.9)]):
        y = ground(heights, cell, x, z) - 0.02
        children.append({"name": "Barrel%d" % (k + 1),
                         "transform": {"position": [x, round(y, 2), z], "rotation": [0, 40 * k, 0]},
                         "components": [{"type": "Renderer", "mesh": "Model",
                                         "model": "models/Barrel.gltf"}]})

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates",
                       "IslandProps.json")
    with open(out, "w") as f:
        f.write('{\n  "name": "IslandProps",\n  "children": [\n')
        f.write(",\n".join("    " + json.dumps(c, separators=(", ", ": ")) for c in children))
        f.write("\n  ]\n}\n")
    print(len(children), "props:", ", ".join("%s %d" % kv for kv in sorted(counter.items())))


if __name__ == "__main__":
    main()
