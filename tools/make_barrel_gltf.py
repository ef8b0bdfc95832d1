#!/usr/bin/env python3
"""Makes assets/models/Barrel.gltf: a small glTF 2.0 model (a wooden barrel with two iron hoops),
the kind of file any modelling tool writes, to show that such models come into the game. Its one
buffer is embedded as a data URI. The output is checked in; the build never runs this.

Run: python3 tools/make_barrel_gltf.py
"""
import base64
import json
import math
import os
import struct

SEGMENTS = 16


def ring_mesh(radius_at, heights, cap):
    """A surface of revolution through (radius, height) pairs, with flat caps when asked."""
    positions, normals, indices = [], [], []
    rows = len(heights)
    for r, h in zip(radius_at, heights):
        for s in range(SEGMENTS + 1):
            a = 2 * math.pi * s / SEGMENTS
            positions.append((math.cos(a) * r, h, math.sin(a) * r))
            normals.append((math.cos(a), 0.0, math.sin(a)))
    for j in range(rows - 1):
        for s in range(SEGMENTS):
            a = j * (SEGMENTS + 1) + s
            b = a + SEGMENTS + 1
            indices += [a, b, a + 1, a + 1, b, b + 1]
    if cap:
        for r, h, up in ((radius_at[0], heights[0], -1.0), (radius_at[-1], heights[-1], 1.0)):
            centre = len(positions)
            positions.append((0.0, h, 0.0))
            normals.append((0.0, up, 0.0))
            for s in range(SEGMENTS + 1):
                a = 2 * math.pi * s / SEGMENTS
                positions.append((math.cos(a) * r, h, math.sin(a) * r))
                normals.append((0.0, up, 0.0))
            for s in range(SEGMENTS):
                indices += [centre, centre + 1 + s, centre + 2 + s]
    return positions, normals, indices


def main():
    heights = [i * 0.1 for i in range(10)]
    bulge = [0.32 + 0.06 * math.sin(math.pi * h / 0.9) for h in heights]
    parts = [ring_mesh(bulge, heights, True)]
    for h in (0.15, 0.75):
        r = 0.33 + 0.06 * math.sin(math.pi * h / 0.9)
        parts.append(ring_mesh([r, r], [h - 0.04, h + 0.04], False))

    blob = bytearray()
    accessors, views, primitives = [], [], []

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(views) - 1

    for k, (positions, normals, indices) in enumerate(parts):
        flat = [c for p in positions for c in p]
        pv = add_view(struct.pack("<%df" % len(flat), *flat), 34962)
        low = [min(p[i] for p in positions) for i in range(3)]
        high = [max(p[i] for p in positions) for i in range(3)]
        accessors.append({"bufferView": pv, "componentType": 5126, "count": len(positions),
                          "type": "VEC3", "min": low, "max": high})
        flat = [c for n in normals for c in n]
        nv = add_view(struct.pack("<%df" % len(flat), *flat), 34962)
        accessors.append({"bufferView": nv, "componentType": 5126, "count": len(normals),
                          "type": "VEC3"})
        iv = add_view(struct.pack("<%dH" % len(indices), *indices), 34963)
        accessors.append({"bufferView": iv, "componentType": 5123, "count": len(indices),
                          "type": "SCALAR"})
        primitives.append({"attributes": {"POSITION": 3 * k, "NORMAL": 3 * k + 1},
                           "indices": 3 * k + 2, "material": 0 if k == 0 else 1})

    doc = {
        "asset": {"version": "2.0", "generator": "Isle tools/make_barrel_gltf.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Barrel", "mesh": 0}],
        "meshes": [{"name": "Barrel", "primitives": primitives}],
        "materials": [
            {"name": "Wood", "pbrMetallicRoughness": {"baseColorFactor": [0.55, 0.36, 0.2, 1]}},
            {"name": "Iron", "pbrMetallicRoughness": {"baseColorFactor": [0.25, 0.25, 0.27, 1],
                                                      "metallicFactor": 1}},
        ],
        "accessors": accessors,
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," +
                            base64.b64encode(bytes(blob)).decode("ascii")}],
    }
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "models",
                       "Barrel.gltf")
    with open(out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
