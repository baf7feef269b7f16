#!/usr/bin/env python3
"""Writes the program's icon for Windows from the same picture the Qt window and the Linux icons are drawn
from (MAINICON.xpm, 32 x 32), at every size Windows asks for at 100 to 200 % scaling: 16, 20, 24, 32, 40, 48,
64 and 256 px, each in 32-bit colour with its alpha, the 256 px one stored as PNG as Windows expects.

Each size is drawn as the Linux icons are (identity::IconImage): the picture enlarged by the smallest whole
factor that reaches the size, pixel for pixel, then brought down to the size by averaging (here over each
target pixel's area, in premultiplied alpha). Sizes that are whole multiples of 32 are the picture's pixels
exactly.

Usage: icon_from_xpm.py MAINICON.xpm OUT.ico
"""
import re
import struct
import sys
import zlib

SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def read_xpm(path):
    rows = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = (int(v) for v in rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, value = line[:per_pixel], line[per_pixel:].split()
        rgb = value[-1]
        palette[key] = (0, 0, 0, 0) if rgb == "None" else tuple(int(rgb[i:i + 2], 16) for i in (1, 3, 5)) + (255,)
    pixels = [[palette[row[x * per_pixel:(x + 1) * per_pixel]] for x in range(width)]
              for row in rows[1 + colours:1 + colours + height]]
    if width != height:
        sys.exit("icon_from_xpm: the picture is not square")
    return pixels


def enlarged(pixels, factor):
    return [[p for p in row for _ in range(factor)] for row in pixels for _ in range(factor)]


def area_average(pixels, size):
    """Each target pixel the average of the source pixels under it, weighted by the area they cover, with
    colours premultiplied by their alpha so that transparent pixels lend no colour to the edge."""
    source = len(pixels)
    if source == size:
        return pixels
    scale = source / size
    out = []
    for ty in range(size):
        y0, y1 = ty * scale, (ty + 1) * scale
        row = []
        for tx in range(size):
            x0, x1 = tx * scale, (tx + 1) * scale
            r = g = b = a = 0.0
            for sy in range(int(y0), min(source, int(y1 + 0.999999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                if wy <= 0:
                    continue
                for sx in range(int(x0), min(source, int(x1 + 0.999999))):
                    wx = min(x1, sx + 1) - max(x0, sx)
                    if wx <= 0:
                        continue
                    pr, pg, pb, pa = pixels[sy][sx]
                    w = wx * wy * pa / 255.0
                    r, g, b, a = r + pr * w, g + pg * w, b + pb * w, a + wx * wy * pa
            area = scale * scale
            alpha = a / area
            if alpha < 0.5:
                row.append((0, 0, 0, 0))
            else:
                weight = a / 255.0
                row.append((round(r / weight), round(g / weight), round(b / weight), round(alpha)))
        out.append(row)
    return out


def image_at(pixels, size):
    factor = -(-size // len(pixels))
    return area_average(enlarged(pixels, factor) if factor > 1 else pixels, size)


def bitmap(image):
    """A 32-bit device-independent bitmap (bottom-up BGRA) with its AND mask, as an icon directory entry."""
    size = len(image)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(image) for r, g, b, a in row)
    mask = b""
    for row in reversed(image):
        bits = bytearray((size + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits) + b"\0" * (-len(bits) % 4)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def png(image):
    size = len(image)
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in image)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    picture = read_xpm(sys.argv[1])
    images = [(size, png(image_at(picture, size)) if size >= 256 else bitmap(image_at(picture, size)))
              for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    for size, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(sys.argv[2], "wb") as out:
        out.write(directory + b"".join(data for _, data in images))


if __name__ == "__main__":
    main()
