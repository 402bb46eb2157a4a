#!/usr/bin/python3
"""Draws the look kit: the panel, button, bar, badge, icon and background pictures every scene shares.

Run once after changing a shape or a colour here; it writes the same PNGs into every UI bundle folder
(templates can only reference pictures of their own bundle) and the results are committed:

    tools/lookkit/draw_look_kit.py            # writes content/<bundle>/look/*.png
    tools/lookkit/draw_look_kit.py --check    # fails when a committed picture differs from this script

Needs Debian's python3-cairo (scripts/setup installs it). Uses the system interpreter on purpose: the
package installs its module there.
"""

import argparse
import io
import math
import pathlib
import sys

import cairo

ROOT = pathlib.Path(__file__).resolve().parents[2]
BUNDLES = ["builtin", "commonui", "lobbyui", "readyui", "raceui", "uieffect"]

NAVY = "#141E2A"
NAVY_LOW = "#1C2A3A"
PANEL = "#1F2B3B"
PANEL_EDGE = "#2E3E52"
CONFIRM = "#2E9150"
CANCEL = "#8F2C3B"
NEUTRAL = "#4A5568"
BADGE = "#E5484D"
GOLD = "#F2C14E"
DIA = "#52C7E8"
WHITE = "#F4F6F8"


def rgb(hex_colour, alpha=1.0):
    value = hex_colour.lstrip("#")
    return tuple(int(value[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def darker(hex_colour, amount):
    r, g, b, _ = rgb(hex_colour)
    return "#%02X%02X%02X" % tuple(round(c * (1.0 - amount) * 255) for c in (r, g, b))


def rounded(ctx, x, y, w, h, r, top_only=False):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    if top_only:
        ctx.line_to(x + w, y + h)
        ctx.line_to(x, y + h)
    else:
        ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    return surface, cairo.Context(surface)


def panel():
    s, c = canvas(64, 64)
    rounded(c, 0.5, 0.5, 63, 63, 12)
    c.set_source_rgba(*rgb(PANEL))
    c.fill_preserve()
    c.set_source_rgba(*rgb(PANEL_EDGE))
    c.set_line_width(1)
    c.stroke()
    return s


def field():
    s, c = canvas(32, 32)
    rounded(c, 0.5, 0.5, 31, 31, 8)
    c.set_source_rgba(*rgb(NAVY))
    c.fill_preserve()
    c.set_source_rgba(*rgb(PANEL_EDGE))
    c.set_line_width(1)
    c.stroke()
    return s


def shadow():
    # A soft dark halo, 24 px wide, to put under a modal panel 24 px larger on each side.
    s, c = canvas(96, 96)
    steps = 24
    for i in range(steps):
        inset = i
        c.set_source_rgba(0, 0, 0, 0.030)
        rounded(c, inset, inset, 96 - 2 * inset, 96 - 2 * inset, 12 + steps - i)
        c.fill()
    return s


def button(colour):
    s, c = canvas(40, 56)
    rounded(c, 0, 0, 40, 56, 10)
    gradient = cairo.LinearGradient(0, 0, 0, 56)
    gradient.add_color_stop_rgba(0, *rgb(colour))
    gradient.add_color_stop_rgba(1, *rgb(darker(colour, 0.12)))
    c.set_source(gradient)
    c.fill()
    # A faint light line along the top edge lifts the button off the panel.
    rounded(c, 0.5, 0.5, 39, 55, 10)
    c.set_source_rgba(1, 1, 1, 0.10)
    c.set_line_width(1)
    c.stroke()
    return s


def plain_round(radius, size, top_only=False):
    s, c = canvas(size, size)
    rounded(c, 0, 0, size, size, radius, top_only)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    return s


def tab(selected):
    s, c = canvas(32, 48)
    rounded(c, 0, 0, 32, 48, 10, top_only=True)
    c.set_source_rgba(*rgb(NEUTRAL if selected else PANEL_EDGE))
    c.fill()
    if selected:
        c.rectangle(0, 44, 32, 4)
        c.set_source_rgba(*rgb(CONFIRM))
        c.fill()
    return s


def bar(colour):
    s, c = canvas(32, 16)
    rounded(c, 0, 0, 32, 16, 8)
    c.set_source_rgba(*rgb(colour))
    c.fill()
    return s


def badge():
    s, c = canvas(24, 24)
    c.arc(12, 12, 11, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(PANEL))
    c.fill()
    c.arc(12, 12, 9.5, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(BADGE))
    c.fill()
    return s


def coin():
    s, c = canvas(48, 48)
    c.arc(24, 24, 21, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(darker(GOLD, 0.25)))
    c.fill()
    c.arc(24, 22.5, 19.5, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(GOLD))
    c.fill()
    c.arc(24, 22.5, 13, 0, 2 * math.pi)
    c.set_source_rgba(*rgb(darker(GOLD, 0.15)))
    c.set_line_width(2.5)
    c.stroke()
    c.arc(18, 15, 4, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.45)
    c.fill()
    return s


def gem():
    s, c = canvas(48, 48)
    top, girdle, point = 8, 19, 42
    outline = [(14, top), (34, top), (44, girdle), (24, point), (4, girdle)]
    c.move_to(*outline[0])
    for p in outline[1:]:
        c.line_to(*p)
    c.close_path()
    c.set_source_rgba(*rgb(DIA))
    c.fill()
    facets = [
        ([(14, top), (34, top), (29, girdle), (19, girdle)], 0.35),
        ([(4, girdle), (19, girdle), (24, point)], -0.15),
        ([(29, girdle), (44, girdle), (24, point)], -0.30),
    ]
    for points, light in facets:
        c.move_to(*points[0])
        for p in points[1:]:
            c.line_to(*p)
        c.close_path()
        if light > 0:
            c.set_source_rgba(1, 1, 1, light)
        else:
            c.set_source_rgba(0, 0, 0, -light)
        c.fill()
    return s


def background():
    s, c = canvas(16, 256)
    gradient = cairo.LinearGradient(0, 0, 0, 256)
    gradient.add_color_stop_rgba(0, *rgb(NAVY))
    gradient.add_color_stop_rgba(1, *rgb(NAVY_LOW))
    c.set_source(gradient)
    c.paint()
    return s


def icon(draw):
    # Icons are white on transparent, 48 px, drawn with 4 px strokes: an image's colour tints them.
    s, c = canvas(48, 48)
    c.set_source_rgba(1, 1, 1, 1)
    c.set_line_width(4)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    draw(c)
    return s


def draw_mail(c):
    rounded(c, 6, 11, 36, 26, 4)
    c.stroke()
    c.move_to(8, 14)
    c.line_to(24, 26)
    c.line_to(40, 14)
    c.stroke()


def draw_trophy(c):
    c.move_to(14, 8)
    c.line_to(34, 8)
    c.line_to(34, 18)
    c.curve_to(34, 26, 28, 30, 24, 30)
    c.curve_to(20, 30, 14, 26, 14, 18)
    c.close_path()
    c.fill()
    c.arc(13, 15, 5, math.pi / 2, 3 * math.pi / 2)
    c.stroke()
    c.arc_negative(35, 15, 5, math.pi / 2, -math.pi / 2)
    c.stroke()
    c.rectangle(21, 29, 6, 8)
    c.fill()
    rounded(c, 14, 36, 20, 6, 2)
    c.fill()


def draw_friends(c):
    c.arc(18, 16, 7, 0, 2 * math.pi)
    c.fill()
    c.arc(18, 40, 13, math.pi, 2 * math.pi)
    c.fill()
    c.arc(33, 18, 5.5, 0, 2 * math.pi)
    c.fill()
    c.arc(34, 39, 10, math.pi * 1.1, 2 * math.pi)
    c.line_to(44, 40)
    c.fill()


def draw_shop(c):
    c.move_to(6, 10)
    c.line_to(11, 10)
    c.line_to(15, 30)
    c.line_to(37, 30)
    c.line_to(41, 16)
    c.line_to(13, 16)
    c.stroke()
    c.arc(17, 38, 3.5, 0, 2 * math.pi)
    c.fill()
    c.arc(34, 38, 3.5, 0, 2 * math.pi)
    c.fill()


def draw_settings(c):
    teeth = 8
    for i in range(teeth):
        angle = i * 2 * math.pi / teeth
        c.save()
        c.translate(24, 24)
        c.rotate(angle)
        c.rectangle(-3.5, -19, 7, 8)
        c.fill()
        c.restore()
    c.arc(24, 24, 13, 0, 2 * math.pi)
    c.fill()
    c.set_operator(cairo.OPERATOR_CLEAR)
    c.arc(24, 24, 5.5, 0, 2 * math.pi)
    c.fill()
    c.set_operator(cairo.OPERATOR_OVER)


def draw_back(c):
    c.move_to(28, 10)
    c.line_to(14, 24)
    c.line_to(28, 38)
    c.stroke()
    c.move_to(15, 24)
    c.line_to(38, 24)
    c.stroke()


def draw_close(c):
    c.move_to(13, 13)
    c.line_to(35, 35)
    c.move_to(35, 13)
    c.line_to(13, 35)
    c.stroke()


# name -> (picture, nine-slice border left, bottom, right, top; None when drawn whole)
KIT = {
    "LookPanel": (panel, (16, 16, 16, 16)),
    "LookField": (field, (10, 10, 10, 10)),
    "LookShadow": (shadow, (40, 40, 40, 40)),
    "LookButtonConfirm": (lambda: button(CONFIRM), (12, 12, 12, 12)),
    "LookButtonCancel": (lambda: button(CANCEL), (12, 12, 12, 12)),
    "LookButtonNeutral": (lambda: button(NEUTRAL), (12, 12, 12, 12)),
    "LookRound": (lambda: plain_round(10, 32), (12, 12, 12, 12)),
    "LookTab": (lambda: tab(False), (12, 6, 12, 12)),
    "LookTabSelected": (lambda: tab(True), (12, 6, 12, 12)),
    "LookChip": (lambda: plain_round(14, 28), (14, 14, 14, 14)),
    "LookBadge": (badge, None),
    "LookBarTrack": (lambda: bar(NEUTRAL), (8, 8, 8, 8)),
    "LookBarFill": (lambda: bar(CONFIRM), (8, 8, 8, 8)),
    "LookCoin": (coin, None),
    "LookGem": (gem, None),
    "LookBackground": (background, None),
    "LookIconMail": (lambda: icon(draw_mail), None),
    "LookIconTrophy": (lambda: icon(draw_trophy), None),
    "LookIconFriends": (lambda: icon(draw_friends), None),
    "LookIconShop": (lambda: icon(draw_shop), None),
    "LookIconSettings": (lambda: icon(draw_settings), None),
    "LookIconBack": (lambda: icon(draw_back), None),
    "LookIconClose": (lambda: icon(draw_close), None),
}


def png_bytes(surface):
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed pictures")
    args = parser.parse_args()
    pictures = {name: png_bytes(draw()) for name, (draw, _) in KIT.items()}
    stale = []
    for bundle in BUNDLES:
        folder = ROOT / "content" / bundle / "look"
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in pictures.items():
            path = folder / (name + ".png")
            if args.check:
                if not path.exists() or path.read_bytes() != data:
                    stale.append(str(path.relative_to(ROOT)))
            elif not path.exists() or path.read_bytes() != data:
                path.write_bytes(data)
    if stale:
        print("look kit out of date (run tools/lookkit/draw_look_kit.py):", *stale, sep="\n  ")
        return 1
    print("look kit: %d pictures in %d bundles" % (len(pictures), len(BUNDLES)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
