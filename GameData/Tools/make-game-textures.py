#!/usr/bin/env python3
"""Makes the game's generated textures (committed beside the descriptions): the ground's tile.

Run from anywhere: python3 GameData/Tools/make-game-textures.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGB PNG; pixel(x, y) gives (r, g, b) with y = 0 the top row."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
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


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    write_png(os.path.join(TEXTURES, "ground.png"), 64, 64, ground)


if __name__ == "__main__":
    main()
