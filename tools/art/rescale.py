#!/usr/bin/env python3
"""Shrinks or grows a drawing on its canvas while keeping every line as wide as
before, so a sprite can be brought to its size in the world without its
outline drifting from the 4-pixel rule. Writes the result to stdout.

usage: rescale.py factor < drawn_on_canvas.svg > rescaled.svg
"""
import re
import sys


def main(k):
    text = sys.stdin.read()
    text = re.sub(r'stroke-width="([0-9.]+)"',
                  lambda m: 'stroke-width="%g"' % round(float(m.group(1)) / k, 3), text)
    head, rest = text.split(">", 1)
    body, _ = rest.rsplit("</svg>", 1)
    sys.stdout.write(f'{head}><g transform="scale({k:g})">{body}</g></svg>\n')


if __name__ == "__main__":
    main(float(sys.argv[1]))
