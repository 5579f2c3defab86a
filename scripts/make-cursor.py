#!/usr/bin/env python3
"""Makes a monochrome Windows cursor file (.cur) from a drawing in text.

The drawing has one line per row, 32 rows of 32 characters:
  '.' transparent, '#' black, 'o' white, '~' inverted screen.
Its first line is "hotspot X Y". Usage: make-cursor.py DRAWING.txt OUT.cur
"""
import struct
import sys

PIXELS = {'.': (1, 0), '#': (0, 0), 'o': (0, 1), '~': (1, 1)}  # (AND bit, XOR bit)


def read_drawing(path):
    with open(path, encoding='ascii') as drawing:
        lines = drawing.read().splitlines()
    words = lines[0].split()
    if len(words) != 3 or words[0] != 'hotspot':
        sys.exit('first line must be: hotspot X Y')
    rows = [line for line in lines[1:] if line]
    if len(rows) != 32 or any(len(row) != 32 or set(row) - set(PIXELS) for row in rows):
        sys.exit('the drawing must be 32 rows of 32 of the characters . # o ~')
    return int(words[1]), int(words[2]), rows


def mask_rows(rows, which):
    data = b''
    for row in reversed(rows):  # bottom-up
        bits = 0
        for char in row:
            bits = (bits << 1) | PIXELS[char][which]
        data += struct.pack('>I', bits)
    return data


def main():
    hot_x, hot_y, rows = read_drawing(sys.argv[1])
    xor_rows, and_rows = mask_rows(rows, 1), mask_rows(rows, 0)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, len(xor_rows) + len(and_rows), 0, 0, 2, 2)
    palette = struct.pack('<II', 0x000000, 0xFFFFFF)
    image = header + palette + xor_rows + and_rows
    directory = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 2, 0, hot_x, hot_y, len(image), 22)
    with open(sys.argv[2], 'wb') as out:
        out.write(directory + image)


if __name__ == '__main__':
    main()
