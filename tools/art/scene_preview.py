#!/usr/bin/env python3
"""Lays sprites out as the game would at the start zoom (64 px per world unit,
1280 x 720, y up, camera centred on (cx, cy)) to judge scale, colour and
parallax layers together. A layout is a text file of lines:
    sky R G B
    sprite name x y width [height]      (centre and size in world units; width n = own size)
    tile name y width height            (repeated across the screen)
usage: scene_preview.py layout.txt out.png [cx cy]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nanosvg_view as nv  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
PPU, W, H = 64, 1280, 720


def natural_width(path):
    import re
    m = re.search(r'viewBox="0 0 ([0-9.]+) ', open(path).read())
    return float(m.group(1)) / 96


def main(layout, out, cx=10.0, cy=4.0):
    dst = nv.new_surface(W, H, (142, 202, 230, 255))

    def to_px(x, y):
        return W / 2 + (x - cx) * PPU, H / 2 - (y - cy) * PPU

    for line in open(layout):
        f = line.split()
        if not f or f[0].startswith("#"):
            continue
        if f[0] == "sky":
            nv.fill(dst, 0, 0, W, H, (int(f[1]), int(f[2]), int(f[3]), 255))
            continue
        name = f[1]
        path = os.path.join(SPRITES, name + ".svg")
        if f[0] == "sprite":
            x, y = float(f[2]), float(f[3])
            # "n" draws a sprite at its own size: 96 canvas units per world unit
            w = natural_width(path) if f[4] == "n" else float(f[4])
            s = nv.load_svg(path, int(w * PPU), 100000 if len(f) < 6 else int(float(f[5]) * PPU))
            if s is None:
                print("missing", name)
                continue
            sw, sh = nv.size(s)
            px, py = to_px(x, y)
            nv.blit(s, dst, int(px - sw / 2), int(py - sh / 2))
            nv.free(s)
        elif f[0] == "tile":
            y, w, h = float(f[2]), float(f[3]), float(f[4])
            s = nv.load_svg(path, int(w * PPU), int(h * PPU))
            sw, sh = nv.size(s)
            _, py = to_px(0, y)
            x0 = int(to_px(0, 0)[0]) % sw - sw
            for x in range(x0, W, sw):
                nv.blit(s, dst, x, int(py - sh / 2))
            nv.free(s)
    nv.save_png(dst, out)


if __name__ == "__main__":
    a = sys.argv[1:]
    main(a[0], a[1], *(float(v) for v in a[2:4]))
