#!/usr/bin/env python3
"""Draws the eighteen button pictures of the main window.

Each picture is a 4-bit palette PNG in the classic 16-colour palette: a light
grey face with a raised bevel (up) or a sunken bevel with the glyph moved one
pixel right and down (down). Only the standard library is used, so the output
is the same on every machine.

Run from anywhere: python3 make_pictures.py [output folder]
(the default output folder is the one above this script).
"""

import os
import struct
import sys
import zlib

# The classic 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, NAVY, SILVER, GREY, RED, BLUE, WHITE = 0, 1, 4, 7, 8, 9, 12, 15

# Glyph characters; "." leaves the face showing.
INK = {"#": BLACK, "g": GREY, "w": WHITE, "n": NAVY, "r": RED, "b": BLUE, "m": MAROON}

def arrowhead(half):
    """A solid left-pointing arrowhead, half + 1 pixels wide and 2 * half + 1 high."""
    return ["." * abs(half - y) + "#" * (half + 1 - abs(half - y)) for y in range(2 * half + 1)]


def side_by_side(a, b):
    return [ra + rb for ra, rb in zip(a, b)]


def mirror(rows):
    return [r[::-1] for r in rows]


# Two small arrowheads touching, as on a tape recorder's rewind key.
LEFT_PAIR = side_by_side(arrowhead(2), arrowhead(2))
LEFT_ONE = arrowhead(4)

# White dial, ticks at 12, 3, 6 and 9, hands at three o'clock.
CLOCK = [
    "....#####....",
    "..##wwwww##..",
    ".#wwwwgwwww#.",
    ".#wwww#wwww#.",
    "#wwwww#wwwww#",
    "#wwwww#wwwww#",
    "#gwwww###wwg#",
    "#wwwwwwwwwww#",
    "#wwwwwwwwwww#",
    ".#wwwwwwwww#.",
    ".#wwwwgwwww#.",
    "..##wwwww##..",
    "....#####....",
]

# A sunken white field with three lines of writing and the caret.
TEXT_FIELD = [
    "ggggggggggggggggggggw",
    "g##################.w",
    "g#wwwwwwwwwwwwwwwww.w",
    "g#w###w####w##wwwww.w",
    "g#wwwwwwwwwwwwwwwww.w",
    "g#w##w#####wwwwwwww.w",
    "g#wwwwwwwwwww#wwwww.w",
    "g#w####w###ww#wwwww.w",
    "g#wwwwwwwwwww#wwwww.w",
    "g#..................w",
    "gwwwwwwwwwwwwwwwwwwww",
]


def torn_sheet(width, height, lines):
    """A sheet of paper whose lower edge is torn in a zigzag.

    `lines` gives the length of the writing on every second row."""
    teeth = [abs((x % 4) - 2) for x in range(width)]  # depth of the tear per column
    body = height - 3
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            bottom = body + teeth[x]
            if y > bottom:
                row.append(".")
            elif y == 0 or y == bottom or x in (0, width - 1):
                row.append("#")
            else:
                row.append("w")
        rows.append(row)
    for i, length in enumerate(lines):
        y = 2 + 2 * i
        for x in range(2, 2 + length):
            rows[y][x] = "#"
    return ["".join(r) for r in rows]


def overlay(base, top, dx, dy):
    """Puts `top` over `base` at (dx, dy); "." in `top` keeps what is below."""
    width = max(len(base[0]), dx + len(top[0]))
    height = max(len(base), dy + len(top))
    out = [list(r.ljust(width, ".")) for r in base]
    out += [list("." * width) for _ in range(height - len(base))]
    for y, row in enumerate(top):
        for x, ch in enumerate(row):
            if ch != ".":
                out[dy + y][dx + x] = ch
    return ["".join(r) for r in out]


SHEET = torn_sheet(11, 14, [7, 5, 6, 4])

# Three torn sheets, each lying a little down and to the right of the last.
SMALL_SHEET = torn_sheet(10, 12, [6, 4, 5])
SHEETS = overlay(overlay(SMALL_SHEET, SMALL_SHEET, 3, 2), SMALL_SHEET, 6, 4)

# A window: navy title bar, a menu bar with its first title opened, and the
# dropped-down menu hanging below the window's lower edge.
MENU_WINDOW = [
    "################",
    "#nnnnnnnnnnnnnn#",
    "#wwwwwwwwwwwwww#",
    "#wnnnnw##ww##ww#",
    "#w#########wwww#",
    "#w#wwwwwww#gwww#",
    "#w#w####ww#gwww#",
    "#w#wwwwwww#gwww#",
    "#w#w#####w#gwww#",
    "#w#wwwwwww#gwww#",
    "###wwwwwww#g####",
    "..#w###www#g....",
    "..#wwwwwww#g....",
    "..#########g....",
    "...ggggggggg....",
]


def face(width, height, glyph, down):
    """One picture as rows of palette indices."""
    px = [[SILVER] * width for _ in range(height)]
    gw, gh = len(glyph[0]), len(glyph)
    assert all(len(r) == gw for r in glyph), "glyph rows differ in length"
    assert gw <= width - 3 and gh <= height - 3, "glyph larger than the face"
    # Centred in the part the raised bevel leaves free (1 pixel left and top,
    # 2 pixels right and bottom); the pressed picture moves it by one pixel.
    ox = 1 + (width - 3 - gw) // 2 + (1 if down else 0)
    oy = 1 + (height - 3 - gh) // 2 + (1 if down else 0)
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch != ".":
                px[oy + y][ox + x] = INK[ch]
    if down:
        # Sunken: dark outer and inner lines top and left, white bottom and right.
        for x in range(width):
            px[0][x] = GREY
            px[height - 1][x] = WHITE
        for y in range(height):
            px[y][0] = GREY
            px[y][width - 1] = WHITE
        for x in range(1, width - 1):
            px[1][x] = BLACK
        for y in range(1, height - 1):
            px[y][1] = BLACK
    else:
        # Raised: white top and left, black outer and dark grey inner bottom and right.
        for x in range(width):
            px[0][x] = WHITE
            px[height - 1][x] = BLACK
        for y in range(height):
            px[y][0] = WHITE
            px[y][width - 1] = BLACK
        for x in range(1, width - 1):
            px[height - 2][x] = GREY
        for y in range(1, height - 1):
            px[y][width - 2] = GREY
        px[height - 1][0] = BLACK
        px[0][width - 1] = BLACK
    return px


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, px):
    """Writes rows of palette indices as a 4-bit indexed PNG."""
    height, width = len(px), len(px[0])
    raw = bytearray()
    for row in px:
        raw.append(0)  # no filter
        padded = row + [0] * (width % 2)
        for i in range(0, len(padded), 2):
            raw.append((padded[i] << 4) | padded[i + 1])
    header = struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)
    palette = b"".join(bytes(c) for c in PALETTE)
    data = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", palette)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


# Holder name stem, picture size, glyph.
PICTURES = [
    ("LL", 10, 20, LEFT_PAIR),
    ("Left", 35, 20, LEFT_ONE),
    ("Right", 35, 20, mirror(LEFT_ONE)),
    ("RR", 10, 20, mirror(LEFT_PAIR)),
    ("Ti", 35, 20, CLOCK),
    ("Txt", 35, 20, TEXT_FIELD),
    ("Del", 35, 20, SHEET),
    ("AllDel", 35, 20, SHEETS),
    ("Menu", 35, 20, MENU_WINDOW),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    for stem, width, height, glyph in PICTURES:
        for suffix, down in (("Up", False), ("Down", True)):
            write_png(os.path.join(out_dir, f"{stem}_{suffix}.png"), face(width, height, glyph, down))


if __name__ == "__main__":
    main()
