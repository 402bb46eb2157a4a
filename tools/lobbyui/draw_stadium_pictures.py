#!/usr/bin/env python3
"""Draws the lobby's stadium pictures (content/lobbyui/StadiumPicture_0N.png) with python3-cairo.

Run by hand after changing a palette; the PNGs are committed and the build only packs them. One picture
per stadium of the stadium table, in its order: day, river and dusk. `--check` says whether the committed
pictures are what it draws.
"""
import math
import os
import sys

import cairo

from output_check import check_generator

WIDTH, HEIGHT = 360, 200
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "lobbyui")

# sky top, sky horizon, hills, stands, stand roof, turf, turf stripe, water (None for none)
PALETTES = [
    ("#5b9bd5", "#cfe7f5", "#6fa35a", "#8c96a3", "#d64541", "#3f8f3a", "#4aa044", None),
    ("#4a86b8", "#bfe0ee", "#5f8f6a", "#9aa3ad", "#2f6fb0", "#3b8a45", "#46984f", "#3d7fb5"),
    ("#3a2f5c", "#f2a65a", "#6b4a5e", "#7d6f7f", "#e3b04b", "#356f3a", "#3f7d42", None),
]


def rgb(hex_colour):
    value = hex_colour.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def draw(palette, path):
    sky_top, sky_low, hills, stands, roof, turf, stripe, water = palette
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH, HEIGHT)
    ctx = cairo.Context(surface)
    sky = cairo.LinearGradient(0, 0, 0, HEIGHT * 0.55)
    sky.add_color_stop_rgb(0, *rgb(sky_top))
    sky.add_color_stop_rgb(1, *rgb(sky_low))
    ctx.set_source(sky)
    ctx.paint()
    # Distant hills.
    ctx.set_source_rgb(*rgb(hills))
    ctx.move_to(0, 110)
    for x in range(0, WIDTH + 1, 8):
        ctx.line_to(x, 96 - 14 * math.sin(x / 47.0) - 8 * math.sin(x / 19.0))
    ctx.line_to(WIDTH, 120)
    ctx.line_to(0, 120)
    ctx.close_path()
    ctx.fill()
    if water:
        ctx.set_source_rgb(*rgb(water))
        ctx.rectangle(0, 104, WIDTH, 12)
        ctx.fill()
    # The grandstand with its roof.
    ctx.set_source_rgb(*rgb(stands))
    ctx.rectangle(40, 78, 180, 36)
    ctx.fill()
    ctx.set_source_rgb(*rgb(roof))
    ctx.move_to(32, 80)
    ctx.line_to(228, 80)
    ctx.line_to(214, 66)
    ctx.line_to(46, 66)
    ctx.close_path()
    ctx.fill()
    ctx.set_source_rgba(1, 1, 1, 0.35)
    for row in range(3):
        for seat in range(22):
            ctx.rectangle(46 + seat * 8, 86 + row * 9, 5, 4)
    ctx.fill()
    # The turf oval with mown stripes and white rails.
    ctx.set_source_rgb(*rgb(turf))
    ctx.rectangle(0, 114, WIDTH, HEIGHT - 114)
    ctx.fill()
    ctx.set_source_rgb(*rgb(stripe))
    for k in range(0, WIDTH, 40):
        ctx.move_to(k, HEIGHT)
        ctx.line_to(k + 20, HEIGHT)
        ctx.line_to(k + 60, 114)
        ctx.line_to(k + 40, 114)
        ctx.close_path()
    ctx.fill()
    ctx.set_source_rgb(0.96, 0.97, 0.98)
    ctx.set_line_width(3)
    for y, bend in ((124, 0.10), (186, 0.20)):
        ctx.move_to(-10, y + 10)
        ctx.curve_to(WIDTH * 0.3, y - 12 * bend * 10, WIDTH * 0.7, y - 12 * bend * 10, WIDTH + 10, y + 10)
        ctx.stroke()
    # A red and white finish post.
    for k in range(5):
        ctx.set_source_rgb(*((0.84, 0.27, 0.25) if k % 2 == 0 else (0.96, 0.97, 0.98)))
        ctx.rectangle(300, 112 + k * 12, 6, 12)
        ctx.fill()
    surface.write_to_png(path)


def main():
    for number, palette in enumerate(PALETTES, start=1):
        draw(palette, os.path.join(OUT, "StadiumPicture_%02d.png" % number))
    return 0


if __name__ == "__main__":
    if "--check" in sys.argv[1:]:
        sys.exit(check_generator(globals(), "stadium pictures", "tools/lobbyui/draw_stadium_pictures.py"))
    sys.exit(main())
