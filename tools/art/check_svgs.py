#!/usr/bin/env python3
"""Checks that every sprite keeps to what nanosvg (inside SDL2_image) draws
reliably: plain shapes and paths with inline fill/stroke, groups, transforms and
gradients. Anything else would silently vanish or render wrong in the game.

usage: check_svgs.py [sprites_dir]   exit status 1 when a sprite breaks a rule
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "defs", "linearGradient", "radialGradient", "stop", "title", "desc"}
FORBIDDEN_ATTRS = {"class", "style", "filter", "mask", "clip-path"}
NUM = r"-?[0-9.]+"


def check(path):
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return [f"does not parse: {e}"]
    if root.tag != SVG_NS + "svg":
        problems.append("root is not <svg> in the SVG namespace")
    vb = root.get("viewBox", "")
    m = re.fullmatch(rf"\s*({NUM})\s+({NUM})\s+({NUM})\s+({NUM})\s*", vb)
    if not m:
        problems.append("no viewBox")
    else:
        x, y, w, h = (float(v) for v in m.groups())
        if x != 0 or y != 0:
            problems.append("viewBox must start at 0 0 (offsets go in a group transform)")
        # the engine takes width/height as the sprite's own size and nanosvg fits the
        # viewBox into it: both must have the same shape
        try:
            W, H = float(root.get("width")), float(root.get("height"))
            if abs(W / H - w / h) > 0.01 * (w / h):
                problems.append("width/height do not keep the viewBox aspect")
        except (TypeError, ValueError, ZeroDivisionError):
            problems.append("no numeric width/height")
    ids = set()
    for el in root.iter():
        tag = el.tag.replace(SVG_NS, "")
        if tag not in ALLOWED:
            problems.append(f"element <{tag}> is not drawn by nanosvg")
        for a in el.attrib:
            name = a.split("}")[-1]
            if name in FORBIDDEN_ATTRS:
                problems.append(f"attribute {name} on <{tag}>")
            if "href" in name:
                problems.append(f"reference {name} on <{tag}>")
        if el.get("id"):
            ids.add(el.get("id"))
        for a in ("fill", "stroke"):
            v = el.get(a, "")
            if v.startswith("url("):
                ref = v[5:-1] if v.startswith("url(#") else ""
                if not ref:
                    problems.append(f"bad paint reference {v}")
    for el in root.iter():
        for a in ("fill", "stroke"):
            v = el.get(a, "")
            if v.startswith("url(#") and v[5:-1] not in ids:
                problems.append(f"paint {v} names no gradient")
    return problems


def rasterises(path):
    """None when SDL2_image is not installed here; else whether nanosvg paints the file."""
    try:
        sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
        import nanosvg_view as nv
    except OSError:
        return None
    surf = nv.load_svg(path, 64, 64)
    if surf is None:
        return False
    painted = nv.alpha_bounds(surf) is not None
    nv.free(surf)
    return painted


def main(argv):
    base = argv[0] if argv else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")
    bad = 0
    count = 0
    for dirpath, _, files in os.walk(base):
        for f in sorted(files):
            if not f.endswith(".svg"):
                continue
            count += 1
            p = os.path.join(dirpath, f)
            problems = check(p)
            if not problems and rasterises(p) is False:
                problems = ["nanosvg draws nothing from it"]
            for problem in problems:
                bad += 1
                print(f"{os.path.relpath(p, base)}: {problem}")
    print(f"{count} sprites checked, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
