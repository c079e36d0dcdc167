#!/usr/bin/env python3
"""Writes sprites drawn on a roomy canvas with a tight viewBox: each source SVG is
rasterised by nanosvg, the painted bounds are measured, and the output keeps the
drawing untouched inside a translate group so the viewBox starts at 0 0 and has
no margin beyond the outline. Prints the bounds in canvas units, which is how
overlay offsets (chicken parts, cannon pivots) are measured.

usage: tighten.py [--ui] out.svg < drawn_on_canvas.svg
       tighten.py --union out_dir a.svg b.svg ...
          pose variants of one object (idle/fire, up/down, whole/hit) get one
          shared frame, so the game can swap sprite names without moving it.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import nanosvg_view as nv  # noqa: E402

SCALE = 4


def fmt(v):
    return "%g" % v


def bounds(text):
    m = re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', text)
    W, H = float(m.group(1)), float(m.group(2))
    s = nv.load_svg_text(text, int(W * SCALE), int(H * SCALE))
    b = nv.alpha_bounds(s)
    nv.free(s)
    if b[0] == 0 or b[1] == 0 or b[2] >= int(W * SCALE) or b[3] >= int(H * SCALE):
        print("warning: the drawing touches the canvas edge and may be cut", file=sys.stderr)
    return (math.floor(b[0] / SCALE * 2) / 2, math.floor(b[1] / SCALE * 2) / 2,
            math.ceil(b[2] / SCALE * 2) / 2, math.ceil(b[3] / SCALE * 2) / 2)


# World sprites are drawn at 96 canvas units per world unit and the camera starts
# at 64 reference pixels per world unit, so their own size is 2/3 of the canvas.
PX = 2 / 3


def px(v):
    return "%g" % round(v * PX, 1)


def write(text, out, box):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    head, rest = text.split(">", 1)
    body, _ = rest.rsplit("</svg>", 1)
    head = re.sub(r'\s(width|height|viewBox)="[^"]*"', "", head)
    head += f' width="{px(w)}" height="{px(h)}" viewBox="0 0 {fmt(w)} {fmt(h)}">'
    if x0 or y0:
        body = f'\n<g transform="translate({fmt(-x0)} {fmt(-y0)})">{body}</g>\n'
    with open(out, "w") as f:
        f.write(head + body + "</svg>\n")
    print(f"{os.path.basename(out)}: bounds x {fmt(x0)}..{fmt(x1)} y {fmt(y0)}..{fmt(y1)} "
          f"size {fmt(w)}x{fmt(h)} centre {fmt((x0 + x1) / 2)},{fmt((y0 + y1) / 2)}")


def main(argv):
    global PX
    if argv[0] == "--ui":
        PX = 1.0  # interface pieces are drawn in reference pixels
        argv = argv[1:]
    if argv[0] == "--union":
        out_dir, sources = argv[1], argv[2:]
        texts = [open(s).read() for s in sources]
        boxes = [bounds(t) for t in texts]
        box = (min(b[0] for b in boxes), min(b[1] for b in boxes),
               max(b[2] for b in boxes), max(b[3] for b in boxes))
        for s, t in zip(sources, texts):
            write(t, os.path.join(out_dir, os.path.basename(s)), box)
    else:
        text = sys.stdin.read()
        write(text, argv[0], bounds(text))


if __name__ == "__main__":
    main(sys.argv[1:])
