#!/usr/bin/env python3
"""Draws the eighteen button pictures of the main window, each also at twice
its size for screens at 200 % (name@2x.png), and the program icon.

Each picture is a 4-bit palette PNG in the classic 16-colour palette: a light
grey face with a raised bevel (up) or a sunken bevel with the glyph moved one
pixel right and down (down). Only the standard library is used, so the output
is the same on every machine.

Run from anywhere: python3 make_pictures.py [output folder]
(the default output folder is the one above this script).
"""

import math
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

# --- Pictures at twice the size (name@2x.png) -------------------------------
# Screens at 200 % show these in place of the pictures above: the same faces
# and glyphs, the bevels at the same thickness on screen, the glyphs drawn
# again with the finer pixels.

YELLOW = 11
INK_2X = dict(INK, y=YELLOW)


class Grid:
    """A glyph being drawn: rows of INK_2X characters, "." for the face."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [["."] * width for _ in range(height)]

    def rect(self, x0, y0, x1, y1, ch):
        """Fills the pixels x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[y][x] = ch

    def frame(self, x0, y0, x1, y1, ch):
        """A one-pixel outline of the same rectangle."""
        self.rect(x0, y0, x1, y0 + 1, ch)
        self.rect(x0, y1 - 1, x1, y1, ch)
        self.rect(x0, y0, x0 + 1, y1, ch)
        self.rect(x1 - 1, y0, x1, y1, ch)

    def disc(self, cx, cy, r, ch):
        """Every pixel whose centre lies within r of (cx, cy)."""
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = ch

    def polygon(self, points, ch):
        """Every pixel whose centre lies inside the polygon."""
        for y in range(self.h):
            for x in range(self.w):
                if inside(points, x + 0.5, y + 0.5):
                    self.px[y][x] = ch

    def put(self, rows, dx, dy):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != ".":
                    self.px[dy + y][dx + x] = ch

    def rows(self):
        return ["".join(r) for r in self.px]


def inside(points, x, y):
    """Even-odd rule."""
    result = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            result = not result
    return result


def clock_2x():
    """The dial with twelve hour marks, the hands at three o'clock."""
    g = Grid(26, 26)
    g.disc(13, 13, 13, "#")
    g.disc(13, 13, 11.6, "w")
    for hour in range(12):
        angle = math.pi / 6 * hour
        x, y = 13 + 9.5 * math.sin(angle), 13 - 9.5 * math.cos(angle)
        g.disc(x, y, 1.5 if hour % 3 == 0 else 0.8, "g")
    g.rect(12, 5, 14, 14, "#")  # minute hand up to twelve
    g.rect(12, 12, 19, 14, "#")  # hour hand to three
    g.disc(13, 13, 1.8, "r")
    return g.rows()


def text_field_2x():
    """The sunken field with three lines of finer writing and the caret."""
    g = Grid(42, 22)
    g.rect(0, 0, 42, 22, "w")
    g.rect(0, 0, 41, 1, "g")
    g.rect(0, 0, 1, 21, "g")
    g.rect(1, 1, 40, 2, "#")
    g.rect(1, 1, 2, 20, "#")
    g.rect(2, 2, 40, 20, "w")
    words = [[(4, 9), (11, 19), (21, 26), (28, 33)], [(4, 8), (10, 21)], [(4, 12), (14, 20)]]
    for i, line in enumerate(words):
        for x0, x1 in line:
            g.rect(x0, 5 + 5 * i, x1, 7 + 5 * i, "#")
    g.rect(22, 14, 23, 19, "#")  # the caret after the last word
    return g.rows()


def torn_sheet_2x(width, height, lines):
    """A sheet with a finely torn lower edge and lines of writing."""
    g = Grid(width, height)
    body = height - 5
    for x in range(width):
        bottom = body + abs((x % 6) - 3)
        g.rect(x, 0, x + 1, bottom + 1, "#")
        if 0 < x < width - 1:
            g.rect(x, 1, x + 1, bottom, "w")
    for i, length in enumerate(lines):
        g.rect(3, 4 + 4 * i, 3 + length, 6 + 4 * i, "#")
    return g.rows()


def sheets_2x():
    sheet = torn_sheet_2x(20, 24, [12, 8, 10])
    g = Grid(32, 32)
    for offset in (0, 6, 12):
        g.put(sheet, offset, offset * 2 // 3)
    return g.rows()


def menu_window_2x():
    """The window with its title bar, menu bar and a dropped-down menu."""
    g = Grid(32, 30)
    g.rect(0, 0, 32, 21, "#")
    g.rect(1, 1, 31, 20, "w")
    g.rect(1, 1, 31, 5, "n")
    g.rect(27, 2, 30, 4, "w")  # the title bar's button
    g.rect(3, 7, 9, 9, "n")  # the opened menu title
    g.rect(12, 7, 16, 9, "#")
    g.rect(19, 7, 23, 9, "#")
    g.rect(4, 10, 23, 28, "#")  # the dropped menu, over the window's edge
    g.rect(5, 11, 22, 27, "w")
    for i, length in enumerate([12, 9, 14, 10]):
        g.rect(7, 13 + 3 * i, 7 + length, 14 + 3 * i, "#")
    g.rect(23, 11, 25, 29, "g")  # its shadow
    g.rect(6, 28, 25, 30, "g")
    return g.rows()


# Holder name stem and the glyph at twice the size; the face sizes are those
# of PICTURES.
GLYPHS_2X = {
    "LL": side_by_side(arrowhead(5), arrowhead(5)),
    "Left": arrowhead(9),
    "Right": mirror(arrowhead(9)),
    "RR": mirror(side_by_side(arrowhead(5), arrowhead(5))),
    "Ti": clock_2x(),
    "Txt": text_field_2x(),
    "Del": torn_sheet_2x(22, 28, [14, 10, 12, 8, 11]),
    "AllDel": sheets_2x(),
    "Menu": menu_window_2x(),
}


def face_2x(width, height, glyph, down):
    """The picture of face() at twice its size: the bevel as thick on screen,
    the glyph in the finer pixels."""
    px = [[c for c in row for _ in (0, 1)] for row in face(width, height, ["."], down)
          for _ in (0, 1)]
    gw, gh = len(glyph[0]), len(glyph)
    assert all(len(r) == gw for r in glyph), "glyph rows differ in length"
    assert gw <= 2 * width - 6 and gh <= 2 * height - 6, "glyph larger than the face"
    ox = 2 + (2 * width - 6 - gw) // 2 + (2 if down else 0)
    oy = 2 + (2 * height - 6 - gh) // 2 + (2 if down else 0)
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch != ".":
                px[oy + y][ox + x] = INK_2X[ch]
    return px


def write_pictures_2x(out_dir):
    for stem, width, height, _ in PICTURES:
        if stem not in GLYPHS_2X:
            continue
        for suffix, down in (("Up", False), ("Down", True)):
            write_png(os.path.join(out_dir, f"{stem}_{suffix}@2x.png"),
                      face_2x(width, height, GLYPHS_2X[stem], down))

# --- End of the pictures at twice the size ----------------------------------

# --- The program icon ---------------------------------------------------------
# A memo sheet with a folded corner, three lines of writing and a yellow
# pollen flower, in the pictures' 16 colours with black outlines. One design
# in a 16-unit square gives every bitmap size and the SVG.

ICON_SIZES = (16, 32, 48, 64, 128, 256)
TRANSPARENT = 16  # a seventeenth palette entry, fully transparent


def icon_shapes(line):
    """The icon as (kind, points or centre and radius, colour) in units of a
    16 by 16 square, back to front; `line` is the outline width in units."""
    d = line
    sheet = [(2, 1), (10, 1), (13, 4), (13, 15), (2, 15)]
    sheet_in = [(2 + d, 1 + d), (10 - d * 0.41, 1 + d), (13 - d, 4 + d * 0.41),
                (13 - d, 15 - d), (2 + d, 15 - d)]
    fold = [(10, 1), (10, 4), (13, 4)]
    fold_in = [(10 + d, 1 + d * 2.41), (10 + d, 4 - d), (13 - d * 2.41, 4 - d)]
    shapes = [("poly", sheet, BLACK), ("poly", sheet_in, WHITE),
              ("poly", fold, BLACK), ("poly", fold_in, SILVER)]
    for y in (6, 8.5):
        shapes.append(("poly", [(4, y), (11, y), (11, y + 1), (4, y + 1)], NAVY))
    shapes.append(("poly", [(4, 11), (7, 11), (7, 12), (4, 12)], NAVY))
    cx, cy = 11, 11
    petals = [(cx + 1.6 * math.cos(a), cy + 1.6 * math.sin(a))
              for a in (math.pi / 2.5 * k - math.pi / 2 for k in range(5))]
    shapes += [("disc", (x, y, 1.5 + d), BLACK) for x, y in petals]
    shapes += [("disc", (x, y, 1.5), YELLOW) for x, y in petals]
    shapes += [("disc", (cx, cy, 0.9 + d), BLACK), ("disc", (cx, cy, 0.9), RED)]
    return shapes


def icon_pixels(size):
    scale = size / 16
    line = max(1, size // 32) / scale  # one pixel at 16 and 32, thicker above
    g = Grid(size, size)
    for kind, geometry, colour in icon_shapes(line):
        ch = chr(0x100 + colour)  # colours travel as characters through Grid
        if kind == "poly":
            g.polygon([(x * scale, y * scale) for x, y in geometry], ch)
        else:
            x, y, r = geometry
            g.disc(x * scale, y * scale, r * scale, ch)
    return [[TRANSPARENT if ch == "." else ord(ch) - 0x100 for ch in row] for row in g.px]


def write_png_8bit(path, px):
    """Rows of palette indices as an 8-bit indexed PNG; index 16 is transparent."""
    raw = bytearray()
    for row in px:
        raw.append(0)
        raw.extend(row)
    header = struct.pack(">IIBBBBB", len(px[0]), len(px), 8, 3, 0, 0, 0)
    palette = b"".join(bytes(c) for c in PALETTE) + bytes(3)
    alpha = bytes([255] * 16 + [0])
    data = (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", palette)
            + png_chunk(b"tRNS", alpha) + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def icon_svg():
    def colour(index):
        return "#%02x%02x%02x" % PALETTE[index]
    body = []
    for kind, geometry, c in icon_shapes(0.75):
        if kind == "poly":
            points = " ".join(f"{x:g},{y:g}" for x, y in geometry)
            body.append(f'  <polygon points="{points}" fill="{colour(c)}"/>')
        else:
            x, y, r = geometry
            body.append(f'  <circle cx="{x:.3f}" cy="{y:.3f}" r="{r:.3f}" fill="{colour(c)}"/>')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16">\n'
            + "\n".join(body) + "\n</svg>\n")


def write_icon(out_dir):
    icon_dir = os.path.join(out_dir, "icon")
    os.makedirs(icon_dir, exist_ok=True)
    for size in ICON_SIZES:
        write_png_8bit(os.path.join(icon_dir, f"pollen-note-{size}.png"), icon_pixels(size))
    with open(os.path.join(icon_dir, "pollen-note.svg"), "w", encoding="utf-8") as f:
        f.write(icon_svg())

# --- End of the program icon --------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    for stem, width, height, glyph in PICTURES:
        for suffix, down in (("Up", False), ("Down", True)):
            write_png(os.path.join(out_dir, f"{stem}_{suffix}.png"), face(width, height, glyph, down))
    write_pictures_2x(out_dir)
    write_icon(out_dir)


if __name__ == "__main__":
    main()
