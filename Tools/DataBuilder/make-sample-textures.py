#!/usr/bin/env python3
"""Writes the sample's procedural textures: SampleData/Textures/ground.png (a mottled turf of 64 x 64
texels that tiles seamlessly), SampleData/Textures/gold.png (a 32 x 32 coin face with a rim and a
stamped ring) and SampleData/Textures/sparkle.png (a 16 x 16 four-pointed glint on black, for additive
particles). Run it from the project folder; the PNGs are committed, so the build does not need it."""
import math
import random
import struct
import zlib


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))


def tiled_noise(size, cells, rng):
    """Value noise on a periodic lattice, so the texture repeats without seams."""
    lattice = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    out = []
    for y in range(size):
        for x in range(size):
            fx, fy = x * cells / size, y * cells / size
            x0, y0 = int(fx), int(fy)
            tx, ty = fx - x0, fy - y0
            tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
            a = lattice[y0 % cells][x0 % cells]
            b = lattice[y0 % cells][(x0 + 1) % cells]
            c = lattice[(y0 + 1) % cells][x0 % cells]
            d = lattice[(y0 + 1) % cells][(x0 + 1) % cells]
            out.append((a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty)
    return out


def ground(rng):
    size = 64
    coarse = tiled_noise(size, 4, rng)
    fine = tiled_noise(size, 16, rng)
    pixels = []
    for i in range(size * size):
        v = 0.65 * coarse[i] + 0.35 * fine[i]
        pixels += [int(60 + 50 * v), int(105 + 80 * v), int(40 + 30 * v)]
    return size, pixels


def gold():
    size = 32
    pixels = []
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - centre, y - centre) / centre
            shade = 0.75 + 0.25 * math.cos((x + y) * 0.35)
            if r > 0.86 or 0.45 < r < 0.55:
                shade *= 0.7  # the rim and the stamped ring
            pixels += [min(255, int(235 * shade)), min(255, int(180 * shade)), int(40 * shade)]
    return size, pixels


def sparkle():
    size = 16
    pixels = []
    centre = (size - 1) / 2
    for y in range(size):
        for x in range(size):
            dx, dy = (x - centre) / centre, (y - centre) / centre
            glow = math.exp(-9 * (dx * dx + dy * dy))
            # Two thin rays through the middle make the star's four points.
            rays = math.exp(-40 * dy * dy) * (1 - abs(dx)) + math.exp(-40 * dx * dx) * (1 - abs(dy))
            v = min(1.0, glow + 0.6 * rays)
            pixels += [int(255 * v), int(240 * v), int(190 * v)]
    return size, pixels


if __name__ == "__main__":
    size, pixels = ground(random.Random(7))
    write_png("SampleData/Textures/ground.png", size, size, pixels)
    size, pixels = gold()
    write_png("SampleData/Textures/gold.png", size, size, pixels)
    size, pixels = sparkle()
    write_png("SampleData/Textures/sparkle.png", size, size, pixels)
