#!/usr/bin/env python3
"""Writes editor.bmp, the editor's 32 x 32 window icon: a grid of map cells
with one unit on it. Run it again after changing the picture."""
import struct

SIZE = 32


def pixel(x, y):
    if x % 8 == 0 or y % 8 == 0:
        return (40, 60, 40)
    if 9 <= x <= 14 and 17 <= y <= 22:
        return (200, 40, 40)
    if (x // 8 + y // 8) % 2:
        return (70, 150, 70)
    return (90, 170, 90)


def main():
    row_bytes = SIZE * 3
    pixels = bytearray()
    for y in reversed(range(SIZE)):
        for x in range(SIZE):
            r, g, b = pixel(x, y)
            pixels += bytes((b, g, r))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE, 1, 24, 0, row_bytes * SIZE, 2835, 2835, 0, 0)
    with open('editor.bmp', 'wb') as out:
        out.write(header + info + pixels)


if __name__ == '__main__':
    main()
