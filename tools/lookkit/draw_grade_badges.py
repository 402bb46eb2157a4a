#!/usr/bin/python3
"""Draws the horse grade badges (S, A, B, C, D) of the race's result pop-up into content/raceui/grade/.

Run by hand after changing a colour here; the PNGs are committed and the build only packs them.
"""
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "raceui", "grade")
SIZE = 48
# Grade letter and badge colour, in the order of the horse grades.
GRADES = [("S", "#F2C14E"), ("A", "#E5484D"), ("B", "#52C7E8"), ("C", "#2E9150"), ("D", "#7A8696")]


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def badge(letter, colour):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, SIZE, SIZE)
    ctx = cairo.Context(surface)
    ctx.arc(SIZE / 2, SIZE / 2, SIZE / 2 - 2, 0, 6.2832)
    ctx.set_source_rgb(*rgb(colour))
    ctx.fill_preserve()
    ctx.set_line_width(2)
    ctx.set_source_rgb(*rgb("#F4F6F8"))
    ctx.stroke()
    ctx.select_font_face("Noto Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(28)
    extents = ctx.text_extents(letter)
    ctx.move_to(SIZE / 2 - extents.width / 2 - extents.x_bearing, SIZE / 2 - extents.height / 2 - extents.y_bearing)
    ctx.set_source_rgb(*rgb("#141E2A"))
    ctx.show_text(letter)
    return surface


def main():
    os.makedirs(OUT, exist_ok=True)
    for letter, colour in GRADES:
        badge(letter, colour).write_to_png(os.path.join(OUT, "Grade%s.png" % letter))
    print("grade badges: %d pictures" % len(GRADES))


if __name__ == "__main__":
    main()
