#!/usr/bin/python3
"""Draws the title's picture (`TitlePicture`, 1280x720, in the built-in resources): a racecourse at dusk
in the look kit's flat style - a deep sky behind the logo, hills, the grandstand with its red roof on the
right, the turf with its white rail, and a horse and jockey galloping on the left. The middle, where the
sign-in buttons and the title's panels sit, lies under a dark scrim, and the whole picture under a navy
wash, so the logo and the texts stay the brightest things on the screen.

Needs Debian's python3-cairo. Run by hand after a change here; the PNG is committed and the build only
copies it. `--check` says whether the committed picture is what this script draws.
"""
import math
import os
import sys
import tempfile

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
TARGET = os.path.join(HERE, "..", "..", "content", "builtin", "TitlePicture.png")
W, H = 1280, 720
HORIZON = 430


def rgb(hex_colour, alpha=1.0):
    return tuple(int(hex_colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5)) + (alpha,)


def sky(ctx):
    g = cairo.LinearGradient(0, 0, 0, HORIZON)
    g.add_color_stop_rgba(0.0, *rgb("#141E2A"))
    g.add_color_stop_rgba(0.45, *rgb("#1F3B63"))
    g.add_color_stop_rgba(0.75, *rgb("#4A6FA5"))
    g.add_color_stop_rgba(1.0, *rgb("#E8A87C"))
    ctx.set_source(g)
    ctx.rectangle(0, 0, W, HORIZON)
    ctx.fill()


def hills(ctx):
    for base, amp, phase, colour in ((HORIZON, 38, 0.7, "#3E5E68"), (HORIZON + 6, 24, 2.1, "#4F7A55")):
        ctx.move_to(0, H)
        for x in range(0, W + 1, 8):
            y = base - amp * (0.6 + 0.4 * math.sin(x / 170.0 + phase)) - 0.3 * amp * math.sin(x / 61.0 + phase * 2)
            ctx.line_to(x, y)
        ctx.line_to(W, H)
        ctx.close_path()
        ctx.set_source_rgba(*rgb(colour))
        ctx.fill()


def grandstand(ctx):
    left, right, top, foot = 760, 1280, 300, HORIZON + 20
    ctx.set_source_rgba(*rgb("#E0C9A0"))
    ctx.rectangle(left, top + 14, right - left, foot - top - 14)
    ctx.fill()
    # Tiers of crowd, each a little lower and nearer.
    for k in range(4):
        y = top + 40 + 22 * k
        ctx.set_source_rgba(*rgb("#5B6477" if k % 2 == 0 else "#4A5568"))
        ctx.rectangle(left + 10, y, right - left - 10, 18)
        ctx.fill()
        for i in range(int((right - left) / 9)):
            x = left + 14 + i * 9 + (k % 2) * 4
            shade = ("#F2C14E", "#F4F6F8", "#D9534F", "#52C7E8", "#A9B4C2")[(i * 7 + k * 3) % 5]
            ctx.set_source_rgba(*rgb(shade, 0.8))
            ctx.arc(x, y + 6, 2.6, 0, 2 * math.pi)
            ctx.fill()
    for x in range(left + 6, right, 64):
        ctx.set_source_rgba(*rgb("#8A949F"))
        ctx.rectangle(x, top + 10, 5, foot - top - 10)
        ctx.fill()
    ctx.set_source_rgba(*rgb("#8F2C3B"))
    ctx.move_to(left - 20, top + 16)
    ctx.line_to(left + 10, top - 6)
    ctx.line_to(right, top - 6)
    ctx.line_to(right, top + 16)
    ctx.close_path()
    ctx.fill()


def turf(ctx):
    g = cairo.LinearGradient(0, HORIZON, 0, H)
    g.add_color_stop_rgba(0.0, *rgb("#5A9A48"))
    g.add_color_stop_rgba(1.0, *rgb("#2F6E2E"))
    ctx.set_source(g)
    ctx.rectangle(0, HORIZON + 18, W, H - HORIZON - 18)
    ctx.fill()
    # The racing turf: a band that widens towards the viewer.
    ctx.set_source_rgba(*rgb("#3F8F3A"))
    ctx.move_to(0, 500)
    ctx.line_to(W, 470)
    ctx.line_to(W, 650)
    ctx.line_to(0, 720)
    ctx.close_path()
    ctx.fill()
    # The white rail on posts, beyond the turf, warm in the evening light.
    ctx.set_source_rgba(*rgb("#E2D0A0"))
    ctx.set_line_width(5)
    ctx.move_to(0, 478)
    ctx.line_to(W, 450)
    ctx.stroke()
    for x in range(0, W + 1, 48):
        y = 478 - 28 * x / W
        ctx.rectangle(x, y, 4, 22)
        ctx.fill()


def limb(ctx, points, width, colour):
    ctx.set_source_rgba(*rgb(colour))
    ctx.set_line_width(width)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.stroke()


def horse(ctx, ox, oy, s):
    """A horse at full gallop facing right, its withers near (ox, oy), s pixels to a unit. It is drawn over
    the wash in colours already as dim as the wash leaves everything (no channel above 120), so it stays
    the clearest thing in the picture."""
    def at(x, y):
        return (ox + x * s, oy + y * s)

    coat, far, mane = "#6E3A1E", "#4A2612", "#2A1810"
    # Far legs first, darker.
    limb(ctx, [at(-2.2, 0.9), at(-3.2, 1.9), at(-4.3, 2.3)], 0.34 * s, far)
    limb(ctx, [at(1.6, 0.9), at(2.9, 1.6), at(3.9, 1.4)], 0.3 * s, far)
    # Tail.
    limb(ctx, [at(-2.9, -0.2), at(-3.8, 0.1), at(-4.5, 0.7)], 0.3 * s, mane)
    # Body and neck.
    ctx.save()
    ctx.translate(*at(-0.4, 0.2))
    ctx.scale(2.7 * s, 1.05 * s)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(*rgb(coat))
    ctx.fill()
    ctx.move_to(*at(1.2, -0.6))
    ctx.line_to(*at(2.6, -2.0))
    ctx.line_to(*at(3.3, -1.6))
    ctx.line_to(*at(2.6, 0.6))
    ctx.close_path()
    ctx.fill()
    # Head, stretched forward.
    ctx.move_to(*at(2.5, -2.1))
    ctx.line_to(*at(3.3, -2.3))
    ctx.line_to(*at(4.5, -1.3))
    ctx.line_to(*at(4.4, -0.9))
    ctx.line_to(*at(3.2, -1.3))
    ctx.close_path()
    ctx.fill()
    limb(ctx, [at(2.3, -1.9), at(1.4, -0.8)], 0.25 * s, mane)
    ctx.set_source_rgba(*rgb(mane))
    ctx.arc(*at(3.5, -1.9), 0.09 * s, 0, 2 * math.pi)
    ctx.fill()
    # Near legs, reaching.
    limb(ctx, [at(-2.0, 0.8), at(-2.4, 1.9), at(-1.6, 2.7)], 0.36 * s, coat)
    limb(ctx, [at(1.3, 0.8), at(2.4, 1.9), at(3.6, 2.3)], 0.32 * s, coat)
    for hoof in (at(-1.6, 2.7), at(3.6, 2.3), at(-4.3, 2.3), at(3.9, 1.4)):
        ctx.set_source_rgba(*rgb("#141E2A"))
        ctx.arc(*hoof, 0.2 * s, 0, 2 * math.pi)
        ctx.fill()
    # Saddle cloth with its number.
    ctx.set_source_rgba(*rgb("#767670"))
    ctx.rectangle(*at(-0.9, -0.7), 1.5 * s, 1.1 * s)
    ctx.fill()
    ctx.set_source_rgba(*rgb("#141E2A"))
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(0.75 * s)
    ext = ctx.text_extents("1")
    cx, cy = at(-0.15, -0.15)
    ctx.move_to(cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2)
    ctx.show_text("1")
    # Jockey, crouched over the withers in gold silks.
    limb(ctx, [at(0.2, -0.9), at(0.9, -0.3), at(0.5, 0.3)], 0.3 * s, "#767670")
    ctx.set_source_rgba(*rgb("#765E26"))
    ctx.move_to(*at(-0.6, -1.0))
    ctx.line_to(*at(1.3, -1.9))
    ctx.line_to(*at(1.6, -1.4))
    ctx.line_to(*at(0.2, -0.6))
    ctx.close_path()
    ctx.fill()
    limb(ctx, [at(1.2, -1.6), at(1.9, -1.1), at(2.6, -1.5)], 0.22 * s, "#765E26")
    ctx.set_source_rgba(*rgb("#257440"))
    ctx.arc(*at(1.7, -2.15), 0.36 * s, 0, 2 * math.pi)
    ctx.fill()


def shadow(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.fill()


def scrim(ctx):
    # Under the sign-in buttons and the title's panels: navy, soft at its edges.
    ctx.save()
    ctx.translate(640, 470)
    ctx.scale(420, 290)
    g = cairo.RadialGradient(0, 0, 0.0, 0, 0, 1.0)
    g.add_color_stop_rgba(0.0, *rgb("#141E2A", 0.82))
    g.add_color_stop_rgba(0.6, *rgb("#141E2A", 0.7))
    g.add_color_stop_rgba(1.0, *rgb("#141E2A", 0.0))
    ctx.set_source(g)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()
    # And a band along the foot for the version line.
    g = cairo.LinearGradient(0, H - 120, 0, H)
    g.add_color_stop_rgba(0.0, *rgb("#141E2A", 0.0))
    g.add_color_stop_rgba(1.0, *rgb("#141E2A", 0.7))
    ctx.set_source(g)
    ctx.rectangle(0, H - 120, W, 120)
    ctx.fill()


def draw(path):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    ctx = cairo.Context(surface)
    sky(ctx)
    hills(ctx)
    grandstand(ctx)
    turf(ctx)
    shadow(ctx, 170, 612, 170, 16)
    scrim(ctx)
    surface.flush()
    wash(surface)
    surface.mark_dirty()
    horse(ctx, 185, 500, 36)
    surface.flush()
    off_slate(surface)
    surface.mark_dirty()
    surface.write_to_png(path)


def wash(surface):
    """Lays the look's navy over the whole picture, so that no pixel outshines the title's white texts:
    every channel stays at 120 or below."""
    data = surface.get_data()
    pixels = bytearray(data)
    for channel, navy in ((0, 0x2A), (1, 0x1E), (2, 0x14)):  # B, G, R in memory
        table = bytes(min(120, round(0.36 * v + 0.64 * navy)) for v in range(256))
        pixels[channel::4] = pixels[channel::4].translate(table)
    data[:] = pixels


def off_slate(surface):
    """Nothing may be taken for a button: the colours above keep clear of the buttons' slate, and the odd
    blended edge pixel that comes out as slate loses some blue."""
    data = surface.get_data()
    pixels = bytearray(data)
    slate = (0x68, 0x55, 0x4A)  # B, G, R
    for i in range(0, len(pixels), 4):
        if all(abs(pixels[i + k] - slate[k]) <= 18 for k in range(3)):
            pixels[i] -= 40
    data[:] = pixels


def main():
    check = "--check" in sys.argv[1:]
    with tempfile.TemporaryDirectory() as scratch:
        drawn = os.path.join(scratch, "TitlePicture.png")
        draw(drawn)
        picture = open(drawn, "rb").read()
    if check:
        if not os.path.exists(TARGET) or open(TARGET, "rb").read() != picture:
            print("stale: builtin/TitlePicture.png (run tools/lookkit/draw_title_picture.py)")
            return 1
        return 0
    with open(TARGET, "wb") as out:
        out.write(picture)
    print("title picture: builtin/TitlePicture.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
