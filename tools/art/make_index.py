#!/usr/bin/env python3
"""Writes assets/sprites/INDEX.md from the sprites themselves and the notes in
index_notes.txt. Sizes, aspects, overlay offsets and pivots are measured from
the files (their viewBox and the translate that tightened them), so the index
cannot drift from the art.

Notes lines:  name | what it is | anchor notes
Anchor notes may use
  @offset other      this sprite's centre relative to other's centre, world units
  @point X Y         where canvas point (X, Y) lies in this sprite (fractions from
                     the left and top, and offset from the centre in world units)
usage: make_index.py
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
UNITS = 96.0  # canvas units per world unit for world-scale sprites
PIXEL_GROUPS = ("ui", "fx")
WORLD_IN_UI = ("ui/record_marker", "ui/start_marker")


def frame(name):
    text = open(os.path.join(SPRITES, name + ".svg")).read()
    m = re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', text)
    w, h = float(m.group(1)), float(m.group(2))
    t = re.search(r'<svg[^>]*>\s*<g transform="translate\((-?[0-9.]+) (-?[0-9.]+)\)">', text)
    x0, y0 = (-float(t.group(1)), -float(t.group(2))) if t else (0.0, 0.0)
    return x0, y0, w, h


def world_scale(name):
    return not name.split("/")[0] in PIXEL_GROUPS or name in WORLD_IN_UI


def fmt(v):
    s = "%.2f" % v
    return "0.00" if s == "-0.00" else s


def expand(name, note):
    x0, y0, w, h = frame(name)
    cx, cy = x0 + w / 2, y0 + h / 2

    def offset(m):
        ox0, oy0, ow, oh = frame(m.group(1))
        ocx, ocy = ox0 + ow / 2, oy0 + oh / 2
        return f"centre at ({fmt((cx - ocx) / UNITS)}, {fmt(-(cy - ocy) / UNITS)}) from the centre of {m.group(1)}"

    def point(m):
        px, py = float(m.group(1)), float(m.group(2))
        fx, fy = (px - x0) / w, (py - y0) / h
        return (f"{round(fx * 100)}% from the left, {round(fy * 100)}% from the top = "
                f"({fmt((px - cx) / UNITS)}, {fmt(-(py - cy) / UNITS)}) from the centre")

    note = re.sub(r"@offset ([\w/]+)", offset, note)
    note = re.sub(r"@point (-?[0-9.]+) (-?[0-9.]+)", point, note)
    return note


def main():
    notes = {}
    for line in open(os.path.join(HERE, "index_notes.txt")):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#"):
            continue
        parts = [p.strip() for p in line.split("|")]
        notes[parts[0]] = (parts[1], parts[2] if len(parts) > 2 else "")
    names = []
    for dirpath, _, files in os.walk(SPRITES):
        for f in files:
            if f.endswith(".svg"):
                names.append(os.path.relpath(os.path.join(dirpath, f[:-4]), SPRITES))
    names.sort()
    out = [open(os.path.join(HERE, "index_header.md")).read().rstrip("\n"), ""]
    group = None
    for n in names:
        g = os.path.dirname(n)
        if g != group:
            group = g
            out += ["", f"## {g}/", "", "| sprite | what it is | aspect w:h | size | anchor, pivot, notes |",
                    "|---|---|---|---|---|"]
        x0, y0, w, h = frame(n)
        if world_scale(n):
            size = f"{fmt(w / UNITS)} x {fmt(h / UNITS)} wu"
        else:
            size = f"{w:g} x {h:g} px"
        what, anchor = notes.get(n, ("", ""))
        out.append(f"| `{n}` | {what} | {w / h:.2f} | {size} | {expand(n, anchor)} |")
    missing = [n for n in names if n not in notes]
    with open(os.path.join(SPRITES, "INDEX.md"), "w") as f:
        f.write("\n".join(out) + "\n")
    print(f"{len(names)} sprites indexed; without notes: {', '.join(missing) or 'none'}")


if __name__ == "__main__":
    main()
