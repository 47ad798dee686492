#!/usr/bin/env python3
"""Makes the game's generated textures (committed beside the descriptions): the ground's tile and
the screen filters' patterns (a colour ramp, film grain, film scratches, occlusion rotations).

Run from anywhere: python3 GameData/Tools/make-game-textures.py
"""
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")
FILTER_TEXTURES = os.path.join(HERE, "..", "ScreenFilters", "Textures")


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


def ramp(x, y):
    """The colour ramp of the parameter filters: night blue through ember red and amber to white."""
    stops = [(0, (10, 12, 40)), (90, (120, 30, 60)), (170, (230, 140, 40)), (255, (255, 250, 235))]
    for (x0, c0), (x1, c1) in zip(stops, stops[1:]):
        if x <= x1:
            t = (x - x0) / (x1 - x0)
            return tuple(round(a + (b - a) * t) for a, b in zip(c0, c1))
    return stops[-1][1]


def noise_table(seed, width, height, channels):
    """A fixed table of random bytes (the same every run)."""
    generator = random.Random(seed)
    return [[tuple(generator.randrange(256) for _ in range(channels)) for _ in range(width)] for _ in range(height)]


def grain_pixels():
    """Film grain: each channel about mid grey, spread as a rough bell (the mean of three draws)."""
    generator = random.Random(105)
    def draw():
        return round(sum(generator.randrange(256) for _ in range(3)) / 3)
    table = [[(draw(), draw(), draw()) for _ in range(128)] for _ in range(128)]
    return lambda x, y: table[y][x]


def scratch_pixels():
    """Film scratches: mid grey with a few thin bright and dark vertical lines of uneven length."""
    generator = random.Random(7)
    lines = [(generator.randrange(256), generator.choice((235, 40)), generator.randrange(256), generator.randrange(40, 200))
             for _ in range(6)]
    def pixel(x, y):
        for column, shade, start, length in lines:
            if x == column and (y - start) % 256 < length:
                return (shade, shade, shade)
        return (128, 128, 128)
    return pixel


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    write_png(os.path.join(TEXTURES, "ground.png"), 64, 64, ground)
    os.makedirs(FILTER_TEXTURES, exist_ok=True)
    write_png(os.path.join(FILTER_TEXTURES, "FilterRamp.png"), 256, 4, ramp)
    write_png(os.path.join(FILTER_TEXTURES, "FilmGrain.png"), 128, 128, grain_pixels())
    write_png(os.path.join(FILTER_TEXTURES, "FilmScratch.png"), 256, 256, scratch_pixels())
    rotations = noise_table(130, 16, 16, 3)
    write_png(os.path.join(FILTER_TEXTURES, "OcclusionNoise.png"), 16, 16, lambda x, y: rotations[y][x])


if __name__ == "__main__":
    main()
