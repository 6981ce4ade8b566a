#!/usr/bin/env python3
"""Draws Zarvo's icons and writes them to resources/: zarvo.ico, the program's, and
cannot_open.ico, drawn before a row whose item cannot open; each in the sizes the system asks for
from 100 % to 200 % and beyond (16, 20, 24, 32, 40, 48, 64 and 256 pixels), 32-bit with mask.

16 and 32 are drawn pixel by pixel; the others are the 32-pixel drawing laid out again at
their own size, edges on whole pixels.

The picture: a small window with a title bar and a list of rows, the first row selected,
and an arrow leaving it to the right - a menu that starts programs.
"Cannot open": a red disc, ringed dark, crossed by a white X - nothing like a program's or a
document's picture, and plain at 16 pixels.
Run it again after changing a drawing (`make-icon.py [FOLDER]`); the .ico files are committed
with this script.
"""
import struct
import sys
from pathlib import Path

TRANSPARENT = None
BLACK = (0, 0, 0)
NAVY = (0, 0, 128)
BLUE = (40, 90, 200)
WHITE = (255, 255, 255)
GRAY = (128, 128, 128)
LIGHT = (200, 200, 200)
ORANGE = (240, 130, 0)
DARK_ORANGE = (160, 70, 0)


def canvas(size):
    return [[TRANSPARENT] * size for _ in range(size)]


def fill(pixels, left, top, right, bottom, colour):
    """Fills the rectangle [left, right) x [top, bottom)."""
    for y in range(top, bottom):
        for x in range(left, right):
            pixels[y][x] = colour


def frame(pixels, left, top, right, bottom, colour):
    fill(pixels, left, top, right, top + 1, colour)
    fill(pixels, left, bottom - 1, right, bottom, colour)
    fill(pixels, left, top, left + 1, bottom, colour)
    fill(pixels, right - 1, top, right, bottom, colour)


def arrow(pixels, tip_x, mid_y, length, half, shaft_half, colour, edge):
    """A right-pointing arrow whose tip is at (tip_x, mid_y)."""
    head = half + 1
    for dx in range(head):
        x = tip_x - dx
        for dy in range(-dx, dx + 1):
            if abs(dy) <= half:
                pixels[mid_y + dy][x] = colour
    fill(pixels, tip_x - length, mid_y - shaft_half, tip_x - head + 1, mid_y + shaft_half + 1, colour)
    # An outline on the arrow's lower edge so it stands off the window.
    for dx in range(head):
        y = mid_y + min(dx, half) + 1
        if y < len(pixels):
            pixels[y][tip_x - dx] = edge


def draw32():
    p = canvas(32)
    fill(p, 2, 3, 27, 29, WHITE)
    frame(p, 1, 2, 28, 30, BLACK)
    fill(p, 2, 3, 27, 8, NAVY)                      # title bar
    fill(p, 3, 4, 6, 7, LIGHT)                      # system menu box
    frame(p, 2, 8, 27, 9, BLACK)                    # menu bar line
    fill(p, 3, 10, 23, 14, BLUE)                    # the selected row
    fill(p, 5, 11, 17, 13, WHITE)
    for top in (16, 20, 24):                        # the other rows
        fill(p, 5, top, 19, top + 2, GRAY)
    fill(p, 23, 9, 24, 29, LIGHT)                   # scroll bar
    arrow(p, 31, 12, 12, 4, 1, ORANGE, DARK_ORANGE)
    return p


def draw_at(size):
    """The 32-pixel drawing with every coordinate scaled to `size` (rounded), lines kept at
    least one pixel wide."""
    def c(v):
        return round(v * size / 32)

    def w(v):
        return max(1, round(v * size / 32))

    p = canvas(size)
    line = w(1)
    fill(p, c(2), c(3), c(27), c(29), WHITE)
    for i in range(line):                           # the window's outline
        frame(p, c(1) + i, c(2) + i, c(28) - i, c(30) - i, BLACK)
    fill(p, c(1) + line, c(2) + line, c(28) - line, c(8), NAVY)      # title bar
    fill(p, c(3), c(4), c(6), c(7), LIGHT)
    fill(p, c(2), c(8), c(27), c(8) + line, BLACK)
    fill(p, c(3), c(10), c(23), c(14), BLUE)
    fill(p, c(5), c(11), c(17), c(13), WHITE)
    for top in (16, 20, 24):
        fill(p, c(5), c(top), c(19), c(top) + w(2), GRAY)
    fill(p, c(23), c(9), c(23) + line, c(29), LIGHT)                 # scroll bar
    arrow(p, size - 1, c(12), c(12), c(4), max(line // 2, round(size / 32)) if size > 32 else 1,
          ORANGE, DARK_ORANGE)
    return p


def draw16():
    p = canvas(16)
    fill(p, 1, 2, 13, 15, WHITE)
    frame(p, 0, 1, 14, 16, BLACK)
    fill(p, 1, 2, 13, 4, NAVY)
    fill(p, 2, 5, 11, 7, BLUE)
    for top in (9, 12):
        fill(p, 3, top, 10, top + 1, GRAY)
    arrow(p, 15, 6, 6, 2, 0, ORANGE, DARK_ORANGE)
    return p


RED = (210, 30, 30)
DARK_RED = (120, 0, 0)


def draw_cannot_open(size):
    """A red disc with a dark ring and a white X, every pixel decided by its centre."""
    p = canvas(size)
    centre = (size - 1) / 2
    radius = size / 2 - 0.25
    ring = max(1.0, size / 16)
    stroke = max(1.0, size / 9)
    arm = radius * 0.5
    for y in range(size):
        for x in range(size):
            dx, dy = x - centre, y - centre
            distance = (dx * dx + dy * dy) ** 0.5
            if distance > radius:
                continue
            colour = DARK_RED if distance > radius - ring else RED
            on_cross = min(abs(dx - dy), abs(dx + dy)) / 2 ** 0.5 <= stroke / 2
            if on_cross and abs(dx) <= arm + 0.5 and abs(dy) <= arm + 0.5:
                colour = WHITE
            p[y][x] = colour
    return p


def image_bytes(pixels):
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):                   # bottom-up
        for px in row:
            if px is None:
                colour += bytes((0, 0, 0, 0))
            else:
                r, g, b = px
                colour += bytes((b, g, r, 255))
    mask = bytearray()
    row_bytes = ((size + 31) // 32) * 4
    for row in reversed(pixels):
        bits = bytearray(row_bytes)
        for x, px in enumerate(row):
            if px is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def ico(images):
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    data = bytearray()
    for pixels in images:
        body = image_bytes(pixels)
        size = len(pixels)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset + len(data))
        data += body
    return bytes(out + data)


SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def write(target, images):
    # Largest first, as icon files usually are.
    target.write_bytes(ico([images[size] for size in sorted(images, reverse=True)]))
    print(f"wrote {target}")


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "resources"
    images = {16: draw16(), 32: draw32()}
    for size in SIZES:
        images.setdefault(size, draw_at(size))
    write(folder / "zarvo.ico", images)
    write(folder / "cannot_open.ico", {size: draw_cannot_open(size) for size in SIZES})


if __name__ == "__main__":
    main()
