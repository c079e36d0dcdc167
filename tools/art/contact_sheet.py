#!/usr/bin/env python3
"""Contact sheets of the sprites, rasterised by nanosvg (SDL2_image) exactly as
the game loads them. One PNG per group folder, plus an "all" sheet at small size
so that every sprite is judged at the size it has on screen.

usage: contact_sheet.py [sprites_dir] [out_dir] [--cell N]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nanosvg_view as nv  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def sprites_by_group(base):
    groups = {}
    for dirpath, _, files in os.walk(base):
        for f in sorted(files):
            if f.endswith(".svg"):
                rel = os.path.relpath(os.path.join(dirpath, f), base)
                group = os.path.dirname(rel) or "."
                groups.setdefault(group, []).append(rel)
    return dict(sorted(groups.items()))


def sheet(base, names, out_png, cell, cols, bg=(205, 228, 240, 255)):
    pad, label_h = 8, 16
    rows = (len(names) + cols - 1) // cols
    W = cols * (cell + pad) + pad
    H = rows * (cell + pad + label_h) + pad
    dst = nv.new_surface(W, H, bg)
    for i, rel in enumerate(names):
        cx = pad + (i % cols) * (cell + pad)
        cy = pad + (i // cols) * (cell + pad + label_h)
        # a faint cell so that the sprite's own bounds can be judged
        nv.fill(dst, cx, cy, cell, cell, (bg[0] + 20 if bg[0] < 235 else bg[0], bg[1] + 12 if bg[1] < 243 else bg[1], 250, 255))
        s = nv.load_svg(os.path.join(base, rel), cell, cell)
        if s is None:
            nv.fill(dst, cx, cy, cell, cell, (255, 0, 0, 255))
        else:
            w, h = nv.size(s)
            nv.blit(s, dst, cx + (cell - w) // 2, cy + (cell - h) // 2)
            nv.free(s)
        nv.label(dst, os.path.splitext(os.path.basename(rel))[0][:24], cx, cy + cell + 1)
    nv.save_png(dst, out_png)
    nv.free(dst)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    cell = 128
    if "--cell" in argv:
        cell = int(argv[argv.index("--cell") + 1])
        args = [a for a in args if a != str(cell)]
    base = args[0] if len(args) > 0 else os.path.join(ROOT, "assets", "sprites")
    out = args[1] if len(args) > 1 else os.path.join(ROOT, "build-art", "sheets")
    os.makedirs(out, exist_ok=True)
    groups = sprites_by_group(base)
    everything = []
    for group, names in groups.items():
        everything += names
        name = os.path.basename(os.path.normpath(base)) if group == "." else group
        png = os.path.join(out, name.replace("/", "_") + ".png")
        sheet(base, names, png, cell, 8)
        print(png, len(names))
    png = os.path.join(out, "all_small.png")
    sheet(base, everything, png, 64, 20)
    print(png, len(everything))


if __name__ == "__main__":
    main(sys.argv[1:])
