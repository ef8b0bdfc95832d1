#!/usr/bin/env python3
"""Fails when a source file under src/ includes a header from a higher layer.

The layers are listed in docs/architecture.md, in its fenced block marked `layers`: lowest
first, one layer a line, the folders of one layer (which may include each other) side by side.
A folder belongs to the longest listed folder that holds it; a folder under src/ that no layer
lists is an error too, so a new folder is given its place when it is made.

Usage: tools/check_layers.py
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DOC = "docs/architecture.md"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(root):
    with open(os.path.join(root, DOC), encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"^```layers\n(.*?)^```", text, re.S | re.M)
    if not block:
        raise SystemExit(DOC + ": no ```layers block listing the include layers")
    ranks = {}
    for rank, line in enumerate(l for l in block.group(1).splitlines() if l.strip()):
        for folder in line.split():
            ranks[folder.strip("/")] = rank
    return ranks


def layer_of(folder, ranks):
    """The longest listed folder that holds `folder`, or None."""
    while True:
        if folder in ranks:
            return folder
        if "/" not in folder:
            return None
        folder = folder.rsplit("/", 1)[0]


def main():
    root = ROOT
    ranks = read_layers(root)
    src = os.path.join(root, "src")
    problems = []
    for here, dirs, files in os.walk(src):
        dirs.sort()
        folder = os.path.relpath(here, src).replace(os.sep, "/")
        if folder == ".":
            continue
        layer = layer_of(folder, ranks)
        if layer is None:
            problems.append("src/%s: a folder no layer in %s lists" % (folder, DOC))
            continue
        for name in sorted(files):
            if not name.endswith((".h", ".cpp", ".hpp", ".inl")):
                continue
            path = os.path.join(here, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or not os.path.exists(os.path.join(src, m.group(1))):
                        continue  # not one of ours (or beside the file, in its own folder)
                    target = os.path.dirname(m.group(1))
                    target_layer = layer_of(target, ranks)
                    if target_layer is None or ranks[target_layer] > ranks[layer]:
                        problems.append("src/%s/%s:%d: includes %s, from the higher layer %s" % (
                            folder, name, number, m.group(1), target_layer or target))
    for p in problems:
        print(p)
    if problems:
        print("an include runs up the layers of %s (lowest first); move the shared piece down "
              "or give the lower layer an interface that the higher one provides" % DOC)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
