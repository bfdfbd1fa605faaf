#!/usr/bin/env python3
"""Draws the cell bitmaps and the application icon of the game window.

Writes 16x16 PNG cell pictures named after their resource ids (129.png ...),
the icon at 48, 32 and 16 pixels (icon_48.png ...) and the same icon as a
scalable picture (vornak.svg, for the desktop's icon theme) into this folder.
Only the standard library is used, so the pictures can be remade anywhere:

    python3 ui/res/make_images.py

The outputs are committed; rerun this after changing a picture.
"""

import os
import struct
import zlib

GREY = (192, 192, 192)
WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)
BLUE = (0, 0, 255)
SIZE = 16


def write_png(path, pixels):
    """pixels: rows of (r, g, b) tuples; written as 8-bit RGB."""
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


def raised_square():
    """Grey square with a raised border two pixels wide, mitred corners."""
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            if (y < 2 and x < SIZE - 1 - y) or (x < 2 and y < SIZE - 1 - x):
                row.append(WHITE)
            elif x >= SIZE - 2 or y >= SIZE - 2:
                row.append(SHADOW)
            else:
                row.append(GREY)
        rows.append(row)
    return rows


def is_cross(x, y):
    # Two diagonals three pixels thick across the inner 10x10 square.
    return 3 <= x <= 12 and 3 <= y <= 12 and (abs(x - y) <= 1 or abs(x + y - 15) <= 1)


def disc_part(x, y):
    """'fill' inside the disc, 'rim' on its edge, None outside."""
    d2 = (x - 7.5) ** 2 + (y - 7.5) ** 2
    if d2 <= 3.6 ** 2:
        return "fill"
    if d2 <= 5.0 ** 2:
        return "rim"
    return None


def cell(symbol=None, colour=None):
    rows = raised_square()
    for y in range(SIZE):
        for x in range(SIZE):
            if symbol == "cross" and is_cross(x, y):
                rows[y][x] = colour
            elif symbol == "disc":
                part = disc_part(x, y)
                if part == "fill":
                    rows[y][x] = colour
                elif part == "rim":
                    rows[y][x] = BLUE
    return rows


CELLS = {
    129: (None, None),             # empty cell
    130: ("cross", (128, 0, 0)),   # cross stone
    131: ("disc", (0, 128, 128)),  # naught stone
    132: ("disc", (0, 255, 0)),    # hover stone, naught
    133: ("cross", (255, 0, 0)),   # hover stone, cross
    136: ("disc", (0, 230, 0)),    # naught among the last two moves
    137: ("cross", (230, 0, 0)),   # cross among the last two moves
}


def icon(size):
    """A patch of board: a cross and a naught on light cells with grid lines."""
    background = (240, 232, 208)
    grid = (120, 110, 90)
    rows = [[background] * size for _ in range(size)]
    step = size / 3.0
    for y in range(size):
        for x in range(size):
            if int(x % step) == 0 or int(y % step) == 0 or x == size - 1 or y == size - 1:
                rows[y][x] = grid
    # The cross in the top left cell, the naught in the bottom right one.
    thick = max(1.0, size / 16.0)
    for y in range(size):
        for x in range(size):
            u, v = x / step, y / step
            if u < 1 and v < 1 and 0.15 < u < 0.85 and 0.15 < v < 0.85:
                if abs(u - v) * step <= thick or abs(u + v - 1) * step <= thick:
                    rows[y][x] = (200, 0, 0)
            if 2 <= u < 3 and 2 <= v < 3:
                d = ((u - 2.5) ** 2 + (v - 2.5) ** 2) ** 0.5 * step
                if d <= step * 0.26:
                    rows[y][x] = (0, 128, 128)
                elif d <= step * 0.26 + thick:
                    rows[y][x] = BLUE
    # A second cross in the middle: three stones in a row read as the game.
    for y in range(size):
        for x in range(size):
            u, v = x / step - 1, y / step - 1
            if 0.15 < u < 0.85 and 0.15 < v < 0.85:
                if abs(u - v) * step <= thick or abs(u + v - 1) * step <= thick:
                    rows[y][x] = (200, 0, 0)
    return rows


def icon_svg():
    """The icon of icon(48) as vector shapes, in a 48x48 view box."""
    step = 16.0
    thick = 48 / 16.0
    # icon() paints a cross pixel when its distance along an axis from a
    # diagonal is within `thick`: a stroke of thick * sqrt(2), clipped to
    # the inner square of the cell.
    cross_width = thick * 2 ** 0.5
    inner, side = 0.15 * step, 0.7 * step
    disc = 0.26 * step
    colour = lambda c: "#%02x%02x%02x" % c
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Drawn by make_images.py to match icon_48.png; do not edit by hand. -->
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="48" height="48" viewBox="0 0 48 48">
  <title>vornak</title>
  <defs>
    <clipPath id="inner">
      <rect x="{inner:g}" y="{inner:g}" width="{side:g}" height="{side:g}"/>
    </clipPath>
    <g id="cross" clip-path="url(#inner)" stroke="{colour((200, 0, 0))}" stroke-width="{cross_width:.3f}">
      <line x1="0" y1="0" x2="{step:g}" y2="{step:g}"/>
      <line x1="{step:g}" y1="0" x2="0" y2="{step:g}"/>
    </g>
  </defs>
  <rect width="48" height="48" fill="{colour((240, 232, 208))}"/>
  <g fill="none" stroke="{colour((120, 110, 90))}" stroke-width="1">
    <rect x="0.5" y="0.5" width="47" height="47"/>
    <path d="M16.5 0V48M32.5 0V48M0 16.5H48M0 32.5H48"/>
  </g>
  <use xlink:href="#cross"/>
  <use xlink:href="#cross" x="{step:g}" y="{step:g}"/>
  <circle cx="{2.5 * step:g}" cy="{2.5 * step:g}" r="{disc + thick / 2:.2f}" fill="{colour((0, 128, 128))}" stroke="{colour(BLUE)}" stroke-width="{thick:g}"/>
</svg>
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for ident, (symbol, colour) in CELLS.items():
        write_png(os.path.join(here, "%d.png" % ident), cell(symbol, colour))
    for size in (48, 32, 16):
        write_png(os.path.join(here, "icon_%d.png" % size), icon(size))
    with open(os.path.join(here, "vornak.svg"), "w") as out:
        out.write(icon_svg())


if __name__ == "__main__":
    main()
