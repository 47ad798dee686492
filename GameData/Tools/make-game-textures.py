#!/usr/bin/env python3
"""Makes the game's generated textures (committed beside the descriptions): the ground's tile and
the sprite kit's first tiles.

Run from anywhere: python3 GameData/Tools/make-game-textures.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")


def write_png(path, width, height, pixel, channels=3):
    """Writes an 8-bit RGB (or, with channels=4, RGBA) PNG; pixel(x, y) gives (r, g, b[, a]) with
    y = 0 the top row."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ground(x, y):
    """Paving slabs: 4 x 4 slabs a tile, a dark joint between them, a slight even shading per slab."""
    size = 16
    if x % size == 0 or y % size == 0:
        return (70, 72, 68)
    slab = (x // size) * 5 + (y // size) * 3
    shade = 150 + (slab * 37) % 24
    return (shade, shade - 6, shade - 18)


def coverage(distance):
    """Alpha of a pixel whose centre lies at a signed distance (pixels, negative inside) from an
    edge: one pixel of soft edge."""
    return max(0, min(255, int(round((0.5 - distance) * 255))))


def kit_tiles(x, y):
    """Four 32 x 32 tiles on a transparent ground, as the sprite kit's first pictures: a red disc
    (top left), a green square with a dark frame (top right), a blue diamond (bottom left) and a
    white ring that takes a sprite's tint as it is (bottom right)."""
    cell, u, v = 32, x % 32, y % 32
    cx, cy = u - 15.5, v - 15.5
    if y < cell and x < cell:
        d = (cx * cx + cy * cy) ** 0.5 - 13
        return (220, 60, 50, coverage(d))
    if y < cell:
        edge = max(abs(cx), abs(cy))
        frame = (40, 90, 40) if edge > 10.5 else (90, 200, 90)
        return frame + (coverage(edge - 13.5),)
    if x < cell:
        d = (abs(cx) + abs(cy) - 14) / 1.4142
        return (60, 110, 230, coverage(d))
    r = (cx * cx + cy * cy) ** 0.5
    return (255, 255, 255, coverage(max(r - 14, 8 - r)))


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    write_png(os.path.join(TEXTURES, "ground.png"), 64, 64, ground)
    write_png(os.path.join(TEXTURES, "kit-tiles.png"), 64, 64, kit_tiles, channels=4)


if __name__ == "__main__":
    main()
