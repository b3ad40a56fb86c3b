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


def scaled_face(width, height, glyph, down, scale):
    """face() on a screen of `scale` device pixels to a pixel: `width` and
    `height` are the face's own pixels, `glyph` is in device pixels (drawn in
    the finer detail), each bevel line `scale` device pixels thick."""
    w, h = width * scale, height * scale
    px = [[SILVER] * w for _ in range(h)]
    gw, gh = len(glyph[0]), len(glyph)
    assert all(len(r) == gw for r in glyph), "glyph rows differ in length"
    assert gw <= w - 3 * scale and gh <= h - 3 * scale, "glyph larger than the face"
    ox = scale + (w - 3 * scale - gw) // 2 + (scale if down else 0)
    oy = scale + (h - 3 * scale - gh) // 2 + (scale if down else 0)
    for y, row in enumerate(glyph):
        for x, ch in enumerate(row):
            if ch != ".":
                px[oy + y][ox + x] = INK[ch]

    def band(x0, y0, x1, y1, colour):  # pixel rectangle in face pixels
        for y in range(y0 * scale, y1 * scale):
            for x in range(x0 * scale, x1 * scale):
                px[y][x] = colour

    if down:
        band(0, 0, width, 1, GREY)
        band(0, 0, 1, height, GREY)
        band(1, 1, width - 1, 2, BLACK)
        band(1, 1, 2, height - 1, BLACK)
        band(0, height - 1, width, height, WHITE)
        band(width - 1, 0, width, height, WHITE)
    else:
        band(0, 0, width, 1, WHITE)
        band(0, 0, 1, height, WHITE)
        band(1, height - 2, width - 1, height - 1, GREY)
        band(width - 2, 1, width - 1, height - 1, GREY)
        band(0, height - 1, width, height, BLACK)
        band(width - 1, 0, width, height, BLACK)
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


# ---- Calendar pictures ------------------------------------------------------
# The calendar's four navigation buttons (30 x 18: single and double arrow
# heads, raised and pressed), its tick boxes (12 x 12: ticked and empty) and
# the caption pictures of its three date formats (45 x 12: black serif text on
# grey). Each is also drawn at twice the size, as name@2x.png, with the same
# design in finer detail: the bevels keep their thickness in screen pixels,
# while arrow heads, tick and letters are drawn at the full resolution.


def tick_box(scale, ticked, tick):
    """A sunken white box, 12 x 12 pixels: grey and black rings top and left,
    white and light grey rings bottom and right; `tick` at device size."""
    size = 12 * scale
    px = [[WHITE] * size for _ in range(size)]
    for ring, (dark, light) in enumerate(((GREY, WHITE), (BLACK, SILVER))):
        lo, hi = ring * scale, size - ring * scale
        for y in range(lo, hi):
            for x in range(lo, hi):
                edge = min(x, y) - lo < scale or hi - 1 - max(x, y) < scale
                if not edge or (lo + scale <= min(x, y) and max(x, y) < hi - scale):
                    continue
                # The lower left and upper right corners belong to the light edge.
                px[y][x] = dark if (x - lo < scale or y - lo < scale) and (
                    hi - 1 - x >= scale and hi - 1 - y >= scale) else light
    if ticked:
        for y, row in enumerate(tick):
            for x, ch in enumerate(row):
                if ch != ".":
                    px[2 * scale + y][2 * scale + x] = INK[ch]
    return px


def stroked(strokes, width, height, scale):
    """Rasterises strokes (centre lines in pixel units with a pen width) at
    `scale` device pixels to a pixel: black where a device pixel is mostly
    covered, grey where it is partly covered, "." elsewhere."""
    def near(qx, qy):
        for points, pen in strokes:
            r2 = (pen / 2) ** 2
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                dx, dy = bx - ax, by - ay
                t = 0.0 if dx == dy == 0 else max(0.0, min(1.0, ((qx - ax) * dx + (qy - ay) * dy) / (dx * dx + dy * dy)))
                ex, ey = ax + t * dx - qx, ay + t * dy - qy
                if ex * ex + ey * ey <= r2:
                    return True
        return False

    n = 4  # samples per device pixel and axis
    rows = []
    for y in range(height * scale):
        row = ""
        for x in range(width * scale):
            hits = sum(near((x + (i + 0.5) / n) / scale, (y + (j + 0.5) / n) / scale)
                       for i in range(n) for j in range(n))
            row += "#" if hits >= 0.55 * n * n else "g" if hits >= 0.2 * n * n else "."
        rows.append(row)
    return rows


# Single and double arrow heads; at twice the size one step per device row.
CAL_ONE = {1: arrowhead(4), 2: arrowhead(9)}
CAL_PAIR = {1: side_by_side(arrowhead(4), arrowhead(4)),
            2: side_by_side(arrowhead(9), arrowhead(9))}

TICK = {
    1: [
        ".......",
        "......#",
        ".....##",
        "#...###",
        "##.###.",
        "#####..",
        ".###...",
        "..#....",
    ],
    # Drawn with a pen 3.2 device pixels wide over the 16 x 16 inside.
    2: stroked([([(1.5, 4.1), (3.4, 6.0), (7.3, 2.0)], 1.6)], 8, 8, 2),
}

# Letters of the caption pictures, 12 pixels high: capitals and digits from
# row 1 to the baseline under row 8, small letters from row 4, the tail of "y"
# and the brackets down to row 10.
LETTERS = {
    "S": [".####", "#...#", "#....", ".###.", "....#", "....#", "#...#", "####."],
    "t": [".#.", ".#.", "###", ".#.", ".#.", ".#.", ".##"],
    "y": ["##.##", ".#..#", ".#.#.", "..##.", "..#..", "..#..", "##..."],
    "l": ["##.", ".#.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "e": [".##.", "#..#", "####", "#...", ".###"],
    "(": ["..#", ".#.", ".#.", "#..", "#..", "#..", "#..", "#..", ".#.", ".#.", "..#"],
    ")": ["#..", ".#.", ".#.", "..#", "..#", "..#", "..#", "..#", ".#.", ".#.", "#.."],
    "1": [".#.", "##.", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "2": [".##.", "#..#", "...#", "...#", "..#.", ".#..", "#...", "####"],
    "3": [".##.", "#..#", "...#", ".##.", "...#", "...#", "#..#", ".##."],
}
LETTER_TOP = {"S": 1, "t": 2, "y": 4, "l": 1, "e": 4, "(": 0, ")": 0, "1": 1, "2": 1, "3": 1}

# The same letters as pen strokes (centre lines in pixels, pen width), for the
# finer pictures: thick stems, thin serifs and bars.
STROKES = {
    "S": [([(4.4, 2.0), (3.8, 1.4), (2.5, 1.2), (1.2, 1.4), (0.6, 2.2), (0.7, 3.3), (1.4, 4.2),
            (2.5, 4.9), (3.7, 5.6), (4.4, 6.6), (4.4, 7.7), (3.8, 8.5), (2.5, 8.8), (1.2, 8.6),
            (0.5, 7.8)], 0.9),
          ([(4.4, 1.1), (4.4, 2.4)], 0.5), ([(0.5, 7.3), (0.5, 8.8)], 0.5)],
    "t": [([(1.5, 2.2), (1.5, 8.0), (1.9, 8.6), (2.8, 8.7)], 0.9), ([(0.2, 4.4), (2.8, 4.4)], 0.5)],
    "y": [([(0.8, 4.4), (2.7, 8.7)], 0.9), ([(4.2, 4.4), (2.0, 10.0), (1.5, 10.6), (0.4, 10.6)], 0.6),
          ([(0.0, 4.3), (1.7, 4.3)], 0.5), ([(3.4, 4.3), (5.0, 4.3)], 0.5)],
    "l": [([(1.5, 1.1), (1.5, 8.7)], 0.9), ([(0.4, 1.3), (1.5, 1.3)], 0.5),
          ([(0.3, 8.75), (2.7, 8.75)], 0.5)],
    "e": [([(0.5, 6.3), (3.6, 6.3), (3.5, 5.1), (2.9, 4.4), (2.0, 4.2), (1.1, 4.4), (0.5, 5.2),
            (0.45, 6.4), (0.6, 7.7), (1.3, 8.5), (2.3, 8.75), (3.2, 8.5), (3.8, 7.9)], 0.7)],
    "(": [([(2.6, 0.3), (1.6, 1.6), (1.0, 3.5), (0.85, 5.7), (1.0, 7.9), (1.6, 9.8), (2.6, 11.1)],
           0.7)],
    "1": [([(1.6, 1.2), (1.6, 8.6)], 0.9), ([(1.6, 1.2), (0.4, 2.4)], 0.6),
          ([(0.3, 8.75), (2.9, 8.75)], 0.5)],
    "2": [([(0.5, 2.5), (1.0, 1.5), (2.0, 1.1), (3.0, 1.4), (3.5, 2.3), (3.4, 3.5), (2.6, 4.9),
            (1.4, 6.5), (0.5, 8.6)], 0.8), ([(0.4, 8.75), (3.8, 8.75)], 0.6)],
    "3": [([(0.5, 2.2), (1.2, 1.3), (2.2, 1.1), (3.1, 1.5), (3.4, 2.5), (3.0, 3.9), (2.0, 4.6),
            (1.3, 4.6)], 0.8),
          ([(2.0, 4.6), (3.1, 5.2), (3.6, 6.4), (3.4, 7.8), (2.6, 8.7), (1.6, 8.9), (0.4, 8.3)],
           0.8)],
}
STROKES[")"] = [([(3.0 - x, y) for x, y in points], pen) for points, pen in STROKES["("]]


def caption(text, scale):
    """Black text on grey, 45 x 12 pixels, starting 2 pixels from the left."""
    px = [[SILVER] * (45 * scale) for _ in range(12 * scale)]
    x = 2
    for ch in text:
        rows = LETTERS[ch]
        width = len(rows[0])
        if scale == 1:
            glyph, top = rows, LETTER_TOP[ch]
        else:
            glyph, top = stroked(STROKES[ch], width, 12, scale), 0
        for gy, row in enumerate(glyph):
            for gx, c in enumerate(row):
                if c != ".":
                    px[top * scale + gy][x * scale + gx] = INK[c]
        x += width + 1
    return px


def calendar_pictures(scale):
    """Name and rows of every calendar picture at one scale."""
    out = []
    for stem, glyph in (("Cal_L", CAL_ONE[scale]), ("Cal_R", mirror(CAL_ONE[scale])),
                        ("Cal_P", CAL_PAIR[scale]), ("Cal_N", mirror(CAL_PAIR[scale]))):
        out.append((stem + "U", scaled_face(30, 18, glyph, False, scale)))
        out.append((stem + "D", scaled_face(30, 18, glyph, True, scale)))
    out.append(("Opt_Up", tick_box(scale, True, TICK[scale])))
    out.append(("Opt_Dw", tick_box(scale, False, TICK[scale])))
    for n in (1, 2, 3):
        out.append((f"CldOpt{n}_Font", caption(f"Style({n})", scale)))
    return out


def write_calendar_pictures(out_dir):
    for scale, suffix in ((1, ""), (2, "@2x")):
        for name, px in calendar_pictures(scale):
            write_png(os.path.join(out_dir, f"{name}{suffix}.png"), px)

# ---- end of the calendar pictures -------------------------------------------


# --- The style dialog's two picture buttons -------------------------------
# 28 x 14 pixels each (and 56 x 28 for screens of twice the density, drawn
# with finer lines rather than doubled), in files of their own: StyCus_*.png.
# The main window's Del pictures are another, larger design.

def stycus_sheet(width, height, ear, rows):
    """A sheet of paper with its top right corner folded down; `rows` are the
    rows that carry a line of writing."""
    out = []
    for y in range(height):
        row = []
        for x in range(width):
            cut = x - (width - 1 - ear)  # how far into the folded corner
            if cut > y:
                row.append(".")
            elif cut == y or y == 0 or y == height - 1 or x in (0, width - 1):
                row.append("#")
            elif cut > 0 and y <= ear:
                row.append("g")  # the back of the fold
            elif x == width - 1 - ear and y < ear:
                row.append("#")
            elif y == ear and x > width - 1 - ear:
                row.append("#")
            elif y in rows and 2 <= x <= width - 3 - (ear if y <= ear else 0):
                row.append("#")
            else:
                row.append("w")
        out.append("".join(row))
    return out


def stycus_arrow(length, head, shaft, outline):
    """A right-pointing arrow `length` wide and 2 * head + 1 high; with
    `outline` a navy edge around a blue body."""
    height = 2 * head + 1
    head_start = length - head - 1
    rows = []
    for y in range(height):
        d = abs(y - head)
        row = []
        for x in range(length):
            inside = (x >= head_start and x - head_start <= head - d) or (x < head_start and d <= shaft)
            row.append("n" if inside else ".")
        rows.append(row)
    if outline:
        body = [r[:] for r in rows]
        for y in range(height):
            for x in range(length):
                if body[y][x] != "n":
                    continue
                edge = any(
                    not (0 <= y + dy < height and 0 <= x + dx < length) or body[y + dy][x + dx] == "."
                    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                rows[y][x] = "n" if edge else "b"
    return ["".join(r) for r in rows]


def stycus_cross(size, thickness, outline):
    """A red X, `size` pixels square; with `outline` a maroon edge."""
    rows = [["."] * size for _ in range(size)]
    for y in range(size):
        for t in range(thickness):
            for x in (y + t - thickness // 2, size - 1 - y + t - thickness // 2):
                if 0 <= x < size:
                    rows[y][x] = "r"
    if outline:
        body = [r[:] for r in rows]
        for y in range(size):
            for x in range(size):
                if body[y][x] != "r":
                    continue
                if any(not (0 <= y + dy < size and 0 <= x + dx < size) or body[y + dy][x + dx] == "."
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    rows[y][x] = "m"
    return ["".join(r) for r in rows]


STYCUS_INPUT = overlay(stycus_arrow(7, 3, 1, False), stycus_sheet(8, 10, 2, (4, 6, 8)), 8, 0)
STYCUS_INPUT_2X = overlay(stycus_arrow(15, 7, 2, True), stycus_sheet(17, 21, 5, (8, 11, 14, 17)),
                          17, 0)
STYCUS_DEL = overlay(stycus_sheet(8, 10, 2, (4, 6, 8)), stycus_cross(6, 2, False), 6, 4)
STYCUS_DEL_2X = overlay(stycus_sheet(17, 21, 5, (8, 11, 14, 17)), stycus_cross(13, 3, True), 12, 8)

# Holder name stem, glyph at 28 x 14, glyph at 56 x 28.
STYCUS_PICTURES = [
    ("Input", STYCUS_INPUT, STYCUS_INPUT_2X),
    ("Del", STYCUS_DEL, STYCUS_DEL_2X),
]


def write_stycus_pictures(out_dir):
    for stem, glyph, glyph_2x in STYCUS_PICTURES:
        for suffix, down in (("Up", False), ("Dw", True)):
            name = f"StyCus_{stem}_{suffix}"
            write_png(os.path.join(out_dir, name + ".png"), face(28, 14, glyph, down))
            write_png(os.path.join(out_dir, name + "@2x.png"), scaled_face(28, 14, glyph_2x, down, 2))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    for stem, width, height, glyph in PICTURES:
        for suffix, down in (("Up", False), ("Down", True)):
            write_png(os.path.join(out_dir, f"{stem}_{suffix}.png"), face(width, height, glyph, down))
    write_calendar_pictures(out_dir)
    write_stycus_pictures(out_dir)
    write_pictures_2x(out_dir)
    write_icon(out_dir)


if __name__ == "__main__":
    main()
