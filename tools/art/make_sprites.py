#!/usr/bin/env python3
"""Writes the interface's picture sprites (content/sprites/*.png and their .json) with nothing but
the standard library: weapon and key silhouettes for the reward cards, the outfits' portraits on the shop button.

    python3 tools/art/make_sprites.py

Each silhouette is drawn from rectangles, polygons and circles in a unit square (y down), filled
with 4x4 samples per pixel and ringed with a dark outline, so it reads on light and dark faces.
A card's weapon is drawn in the colour of the skin it gives (its shop sprite's colour).
"""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, "..", "..", "content", "sprites")
SIZE = 128
OUTLINE = 3  # pixels
DARK = (0.13, 0.15, 0.19)


def rect(x0, y0, x1, y1):
    return ("poly", [(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def poly(*pts):
    return ("poly", list(pts))


def circle(cx, cy, r):
    return ("circle", (cx, cy, r))


def ring(cx, cy, r, inner):
    return ("ring", (cx, cy, r, inner))


def inside(shape, x, y):
    kind, s = shape
    if kind == "circle":
        cx, cy, r = s
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    if kind == "ring":
        cx, cy, r, inner = s
        d = (x - cx) ** 2 + (y - cy) ** 2
        return inner * inner <= d <= r * r
    hit = False
    n = len(s)
    for i in range(n):
        (xa, ya), (xb, yb) = s[i], s[(i + 1) % n]
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            hit = not hit
    return hit


def coverage(shapes):
    """Share of each pixel covered by any shape, 4x4 samples."""
    cov = [[0.0] * SIZE for _ in range(SIZE)]
    for py in range(SIZE):
        for px in range(SIZE):
            n = 0
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / SIZE
                    y = (py + (sy + 0.5) / 4) / SIZE
                    if any(inside(s, x, y) for s in shapes):
                        n += 1
            cov[py][px] = n / 16.0
    return cov


def dilate(cov, r):
    out = [[0.0] * SIZE for _ in range(SIZE)]
    offs = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= r * r]
    for y in range(SIZE):
        for x in range(SIZE):
            m = 0.0
            for dx, dy in offs:
                xx, yy = x + dx, y + dy
                if 0 <= xx < SIZE and 0 <= yy < SIZE and cov[yy][xx] > m:
                    m = cov[yy][xx]
                    if m >= 1.0:
                        break
            out[y][x] = m
    return out


def render(layers):
    """layers: list of (colour, shapes); later layers over earlier ones. Returns RGBA rows."""
    allshapes = [s for _, shapes in layers for s in shapes]
    ring_cov = dilate(coverage(allshapes), OUTLINE)
    pixels = [[(DARK[0], DARK[1], DARK[2], ring_cov[y][x]) for x in range(SIZE)] for y in range(SIZE)]
    for colour, shapes in layers:
        cov = coverage(shapes)
        for y in range(SIZE):
            for x in range(SIZE):
                a = cov[y][x]
                if a <= 0:
                    continue
                r, g, b, pa = pixels[y][x]
                pixels[y][x] = (r + (colour[0] - r) * a, g + (colour[1] - g) * a, b + (colour[2] - b) * a, max(pa, a))
    return pixels


def write_png(path, pixels):
    raw = b""
    for row in pixels:
        raw += b"\x00" + b"".join(bytes(max(0, min(255, round(c * 255))) for c in p) for p in row)
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def shade(c, k):
    return tuple(v * k for v in c)


def sniper(c):
    body = [rect(0.08, 0.50, 0.92, 0.56), poly((0.06, 0.50), (0.34, 0.50), (0.36, 0.62), (0.10, 0.70), (0.04, 0.66)),
            rect(0.36, 0.56, 0.42, 0.66)]
    scope = [rect(0.40, 0.38, 0.64, 0.45), rect(0.44, 0.45, 0.47, 0.50), rect(0.57, 0.45, 0.60, 0.50)]
    return [(c, body), (shade(c, 0.55), scope)]


def rifle(c):
    body = [rect(0.14, 0.46, 0.70, 0.56), rect(0.70, 0.48, 0.90, 0.52),
            poly((0.06, 0.46), (0.22, 0.46), (0.22, 0.58), (0.08, 0.64), (0.04, 0.60)),
            poly((0.44, 0.56), (0.52, 0.56), (0.56, 0.72), (0.48, 0.74)), rect(0.30, 0.56, 0.36, 0.66)]
    sight = [rect(0.36, 0.40, 0.50, 0.46)]
    return [(c, body), (shade(c, 0.55), sight)]


def launcher(c):
    tube = [rect(0.10, 0.44, 0.74, 0.54), rect(0.30, 0.54, 0.36, 0.66), rect(0.50, 0.54, 0.55, 0.62)]
    head = [poly((0.74, 0.42), (0.84, 0.42), (0.95, 0.49), (0.84, 0.56), (0.74, 0.56))]
    return [(c, tube), (shade(c, 0.6), head)]


def key(c):
    return [(c, [ring(0.30, 0.50, 0.17, 0.08), rect(0.44, 0.46, 0.90, 0.54), rect(0.70, 0.54, 0.76, 0.66),
                 rect(0.82, 0.54, 0.88, 0.62)])]


def portrait(c):
    skin = (0.87, 0.72, 0.58)
    return [(c, [poly((0.14, 0.98), (0.22, 0.74), (0.78, 0.74), (0.86, 0.98))]),
            (skin, [circle(0.50, 0.46, 0.21), rect(0.44, 0.62, 0.56, 0.76)]),
            (shade(c, 0.8), [poly((0.27, 0.42), (0.30, 0.28), (0.40, 0.20), (0.60, 0.20), (0.70, 0.28), (0.73, 0.42))])]


def colour_of(sprite):
    with open(os.path.join(SPRITES, sprite + ".json")) as f:
        return tuple(json.load(f)["color"][:3])


def save(name, layers):
    write_png(os.path.join(SPRITES, name + ".png"), render(layers))
    with open(os.path.join(SPRITES, name + ".json"), "w") as f:
        f.write('{ "image": "%s.png" }\n' % name)
    print("wrote", name)


def main():
    gold = (0.961, 0.773, 0.259)
    save("card_key", key(gold))
    # The player's outfit on the menu's shop button and the shop's character tiles.
    for i in range(4):
        save("portrait_character_%d" % i, portrait(colour_of("shop_character_%d" % i)))
    # The weapon skins the key cards give, each in its skin's colour.
    for kind, draw, count in (("sniper", sniper, 6), ("rifle", rifle, 11), ("bazuka", launcher, 4)):
        for i in range(count):
            save("card_%s_%d" % (kind, i), draw(colour_of("shop_%s_%d" % (kind, i))))


if __name__ == "__main__":
    main()
