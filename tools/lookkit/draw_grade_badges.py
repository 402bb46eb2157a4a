#!/usr/bin/python3
"""Draws the horse grade badges (S, A, B, C, D): a coloured disc with a white rim and the white grade
letter. The paddock, the race page's horse brief and the result pop-up show the same badges, so the same
pictures go into the `grade/` folder of each bundle that names them.

Run by hand after changing a colour here; the PNGs are committed and the build only packs them.
`--check` says whether the committed pictures are what this script draws.
"""
import math
import os
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..", "content")
BUNDLES = ["readyui", "raceui"]
SIZE = 64
# Grade letter and badge colour, in the order of the horse grades.
GRADES = [("S", "#C9A227"), ("A", "#D9534F"), ("B", "#2E9150"), ("C", "#3B7DD8"), ("D", "#6B7280")]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def badge(letter, colour):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    ctx = cairo.Context(surface)
    ctx.arc(SIZE / 2, SIZE / 2, SIZE / 2 - 3, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb(colour))
    ctx.fill_preserve()
    ctx.set_line_width(3)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.stroke()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(38)
    extents = ctx.text_extents(letter)
    ctx.move_to(SIZE / 2 - extents.x_bearing - extents.width / 2, SIZE / 2 - extents.y_bearing - extents.height / 2)
    ctx.set_source_rgb(1, 1, 1)
    ctx.show_text(letter)
    return surface


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    with tempfile.TemporaryDirectory() as scratch:
        for letter, colour in GRADES:
            drawn = os.path.join(scratch, "Grade%s.png" % letter)
            badge(letter, colour).write_to_png(drawn)
            with open(drawn, "rb") as f:
                picture = f.read()
            for bundle in BUNDLES:
                path = os.path.join(CONTENT, bundle, "grade", "Grade%s.png" % letter)
                if check:
                    if not os.path.exists(path) or open(path, "rb").read() != picture:
                        stale.append(os.path.relpath(path, CONTENT))
                    continue
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(picture)
    if stale:
        print("stale: " + ", ".join(stale))
        return 1
    if not check:
        print("grade badges: %d pictures in %s" % (len(GRADES), ", ".join(BUNDLES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
