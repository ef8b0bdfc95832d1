#!/usr/bin/env python3
"""Puts the island's coast wall into assets/scenes/Island.json: unseen boxes that stop the player
at the water's edge, so nobody walks out over the sea on the terrain that lies under it.

The terrain runs on under the sea to the sea floor (tools/make_island_terrain.py), and the sea is
drawn over it; only the east sea is dangerous water, where the boat crosses. The wall follows the
terrain's water line all round the island, a little into the water, and leaves the east beach
open: there the dangerous water begins. The east sea and its far shore are closed off too, along
the beach's two ends out past the far shore and behind the far shore, so that walking, wading and
sailing all stay within the sea the story uses.

The object is rebuilt from the terrain's own height function each run, in place if it is there
(else after "DangerousWater"); same script, same bytes. Run it after changing the terrain, then
python3 tools/draw_island_map.py.

Run: python3 tools/make_coast_wall.py   (--check: fail when the scene's wall is not what the
terrain gives now; tools/lint.sh runs it)
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_island_terrain as terrain  # noqa: E402

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes",
                     "Island.json")
NAME = "CoastWall"
LEVEL = terrain.SEA_LEVEL - 0.1  # a few centimetres into the water: the player reaches the sea
STEP_DEGREES = 3.0
# The east beach (a Shore from x 233 to its water line at 253, z 10 … 90) and the far shore
# behind the sea (its back edge at x 358).
BEACH_SOUTH, BEACH_NORTH = 10.0, 90.0
FAR_BACK = 358.5
THICKNESS = 0.6
BOTTOM, TOP = 12.0, 24.0  # from under the sea floor to well above a jump


def water_line(angle):
    """The outermost point on the ray from the island's centre where the ground is at LEVEL."""
    cx, cz = terrain.CENTRE
    r = 190.0
    while r > 50.0:
        x, z = cx + r * math.cos(angle), cz + r * math.sin(angle)
        if terrain.height(x, z) >= LEVEL:
            return x, z
        r -= 0.05
    raise SystemExit("no coast on the ray at %.1f degrees" % math.degrees(angle))


def water_line_at(z):
    """Where the ground sinks to LEVEL going east along the line z (the beach's end lines)."""
    x = 200.0
    while terrain.height(x, z) >= LEVEL:
        x += 0.05
    return x, z


def angle_of(p):
    cx, cz = terrain.CENTRE
    a = math.atan2(p[1] - cz, p[0] - cx)
    return a if a >= 0 else a + 2 * math.pi


def r3(v):
    return round(v, 3)


def segment(name, a, b):
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    yaw = math.degrees(math.atan2(bx - ax, bz - az))
    return {
        "name": name,
        "transform": {
            "position": [r3((ax + bx) / 2), r3((BOTTOM + TOP) / 2), r3((az + bz) / 2)],
            "rotation": [0, r3(yaw), 0],
        },
        # A little longer than the gap between the points, so neighbours overlap at the bends.
        "components": [{"type": "BoxCollider", "size": [THICKNESS, TOP - BOTTOM,
                                                         r3(length + THICKNESS)]}],
    }


def wall():
    south, north = water_line_at(BEACH_SOUTH), water_line_at(BEACH_NORTH)
    open_from, open_to = angle_of(south), angle_of(north)  # the beach: open_to < open_from
    points = [north]
    steps = int(round(360.0 / STEP_DEGREES))
    for i in range(steps):
        a = math.radians(i * STEP_DEGREES)
        if open_to < a < open_from:
            points.append(water_line(a))
    points.append(south)
    # The ring runs anticlockwise from the beach's north end round to its south end; then out
    # along the south end, behind the far shore and back along the north end.
    points = [north] + sorted(points[1:-1], key=lambda p: (angle_of(p) - open_to) % (2 * math.pi))
    points += [south, (FAR_BACK, BEACH_SOUTH), (FAR_BACK, BEACH_NORTH), north]
    children = [segment("Wall%d" % (i + 1), points[i], points[i + 1])
                for i in range(len(points) - 1)]
    return {"name": NAME, "children": children}


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    objects = scene["objects"]
    new = wall()
    names = [o.get("name") for o in objects]
    if "--check" in sys.argv[1:]:
        if NAME not in names or objects[names.index(NAME)] != new:
            raise SystemExit("assets/scenes/Island.json: %s is not what the terrain gives; run "
                             "python3 tools/make_coast_wall.py" % NAME)
        return
    if NAME in names:
        objects[names.index(NAME)] = new
    else:
        objects.insert(names.index("DangerousWater") + 1, new)
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
