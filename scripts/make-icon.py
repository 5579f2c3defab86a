#!/usr/bin/env python3
"""Makes a 32 x 32, 16-colour Windows icon file (.ico) from a drawing in text.

The drawing has 32 rows of 32 characters: '.' is transparent, a hexadecimal
digit 0-f is a colour of the standard 16-colour palette:
  0 black   1 maroon  2 green   3 olive   4 navy    5 purple  6 teal   7 silver
  8 grey    9 red     a lime    b yellow  c blue    d fuchsia e aqua   f white
Usage: make-icon.py DRAWING.txt OUT.ico
"""
import struct
import sys

PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
SIZE = 32


def read_drawing(path):
    with open(path, encoding='ascii') as drawing:
        rows = [line for line in drawing.read().splitlines() if line]
    allowed = set('.0123456789abcdef')
    if len(rows) != SIZE or any(len(row) != SIZE or set(row.lower()) - allowed for row in rows):
        sys.exit('the drawing must be 32 rows of 32 of the characters . 0-9 a-f')
    return [row.lower() for row in rows]


def colour_rows(rows):
    data = b''
    for row in reversed(rows):  # bottom-up, two pixels a byte
        indices = [0 if char == '.' else int(char, 16) for char in row]
        data += bytes((indices[x] << 4) | indices[x + 1] for x in range(0, SIZE, 2))
    return data


def mask_rows(rows):
    data = b''
    for row in reversed(rows):  # 1 = transparent
        bits = 0
        for char in row:
            bits = (bits << 1) | (char == '.')
        data += struct.pack('>I', bits)
    return data


def main():
    rows = read_drawing(sys.argv[1])
    pixels, mask = colour_rows(rows), mask_rows(rows)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 4, 0, len(pixels) + len(mask), 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', blue, green, red, 0) for red, green, blue in PALETTE)
    image = header + palette + pixels + mask
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    with open(sys.argv[2], 'wb') as out:
        out.write(directory + image)


if __name__ == '__main__':
    main()
