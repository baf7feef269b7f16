#!/usr/bin/env python3
"""Writes the program's icon for Windows from the same picture the Qt window shows (MAINICON.xpm): one 32 x 32
image in 16 colours, with its transparency as the icon's mask, as an .ico file that windres embeds.

Usage: icon_from_xpm.py MAINICON.xpm OUT.ico
"""
import re
import struct
import sys


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = (int(v) for v in rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()
        palette[key] = None if value[-1] == "None" else tuple(int(value[-1][i:i + 2], 16) for i in (1, 3, 5))
    pixels = [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
              for row in rows[1 + colours:1 + colours + height]]
    return width, height, pixels


def main():
    width, height, pixels = read_xpm(sys.argv[1])
    colours = sorted({p for row in pixels for p in row if p is not None})
    if len(colours) > 15:
        sys.exit("icon_from_xpm: more than 15 colours and the transparent one")
    table = [(0, 0, 0)] + colours + [(0, 0, 0)] * (15 - len(colours))  # index 0 under the mask
    index = {c: i for i, c in enumerate(table) if i > 0}
    xor = b""
    mask = b""
    for row in reversed(pixels):  # bottom-up, as device-independent bitmaps are stored
        nibbles = [0 if p is None else index[p] for p in row]
        line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, width, 2))
        xor += line + b"\0" * (-len(line) % 4)
        bits = bytearray((width + 7) // 8)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits) + b"\0" * (-len(bits) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table)
    image = header + palette + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 22)
    with open(sys.argv[2], "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main()
