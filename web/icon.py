#!/usr/bin/env python3
"""Writes the program's icon (ui/startup/MAINICON.xpm, the windows' own picture) as a scalable SVG for the
page's tab and its web app manifest: one rectangle for each run of a colour in a row, the pixels kept sharp.
Usage: web/icon.py XPM SVG"""
import re
import sys


def main(source, target):
    rows = re.findall(r'"([^"]*)"', open(source, encoding="ascii").read())
    width, height, colours, chars = (int(n) for n in rows[0].split()[:4])
    palette = {}
    for line in rows[1:1 + colours]:
        key, rest = line[:chars], line[chars:].split()
        palette[key] = None if rest[-1].lower() == "none" else rest[-1]
    rects = []
    for y, row in enumerate(rows[1 + colours:1 + colours + height]):
        x = 0
        while x < width:
            key = row[x * chars:(x + 1) * chars]
            run = 1
            while x + run < width and row[(x + run) * chars:(x + run + 1) * chars] == key:
                run += 1
            if palette[key] is not None:
                rects.append(f'<rect x="{x}" y="{y}" width="{run}" height="1" fill="{palette[key]}"/>')
            x += run
    with open(target, "w", encoding="ascii") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                  f'viewBox="0 0 {width} {height}" shape-rendering="crispEdges">\n')
        out.write("\n".join(rects) + "\n</svg>\n")


if __name__ == "__main__":
    main(*sys.argv[1:3])
