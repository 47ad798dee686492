#!/usr/bin/env python3
"""Writes the sources of the sample's meadow, the small terrain beyond the turf: its 33 x 33 heightmap
(SampleData/Terrain/Meadow.r16: level with the turf at the near edge, rising into low hills at the
back), its alpha map (SampleData/Terrain/MeadowAlpha.png, 16 x 16 RGBA: red the turf layer, green
the earth layer on the hill tops), its grass layer (SampleData/Terrain/MeadowGrass.png, 32 x 32 grey:
the blades per cell, on the near flat part), the earth texture (SampleData/Textures/earth.png) and
the grass blade (SampleData/Textures/blade.png). Run it from the project folder; the files are
committed, so the build does not need it."""
import math
import os
import random
import struct
import zlib

SAMPLES = 33


def write_png(path, width, height, channels, pixels):
    kind = {1: 0, 3: 2, 4: 6}[channels]
    rows = b"".join(b"\x00" + bytes(pixels[y * width * channels:(y + 1) * width * channels]) for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))


def height(u, v):
    """Height (0 ... 1 of the meadow's) at u across and v into the meadow (both 0 ... 1)."""
    rise = max(0.0, (v - 0.2) / 0.8)
    hills = 0.55 + 0.3 * math.sin(u * 7.0 + 1.0) * math.cos(v * 5.0) + 0.15 * math.sin(u * 13.0)
    return min(1.0, max(0.0, rise * rise * hills))


def main():
    samples = []
    for row in range(SAMPLES):
        for column in range(SAMPLES):
            samples.append(int(round(height(column / (SAMPLES - 1), row / (SAMPLES - 1)) * 65535)))
    with open("SampleData/Terrain/Meadow.r16", "wb") as out:
        out.write(struct.pack("<%dH" % len(samples), *samples))

    # A picture's top row is the texture's last: the meadow's far edge.
    alpha = []
    for y in range(16):
        for x in range(16):
            earth = min(1.0, max(0.0, (height((x + 0.5) / 16, (15 - y + 0.5) / 16) - 0.35) * 2.5))
            alpha += [int(round((1 - earth) * 255)), int(round(earth * 255)), 0, 0]
    write_png("SampleData/Terrain/MeadowAlpha.png", 16, 16, 4, alpha)

    rng = random.Random(59)
    blades = []
    for y in range(32):
        for x in range(32):
            v = (y + 0.5) / 32
            clump = 0.5 + 0.5 * math.sin(x * 0.9) * math.sin(y * 1.3)
            blades.append(1 + int(clump * 2) if v < 0.55 and clump > 0.4 and rng.random() < 0.8 else 0)
    write_png("SampleData/Terrain/MeadowGrass.png", 32, 32, 1, blades)

    earth = []
    for _ in range(16 * 16):
        n = rng.random()
        earth += [int(115 + 35 * n), int(92 + 25 * n), int(60 + 20 * n)]
    write_png("SampleData/Textures/earth.png", 16, 16, 3, earth)

    blade = []
    for y in range(16):
        for x in range(16):
            inside = abs(x - 7.5) < 1.0 + 6.0 * (y / 15.0)
            blade += [120, 175, 75, 255 if inside else 0]
    write_png("SampleData/Textures/blade.png", 16, 16, 4, blade)


if __name__ == "__main__":
    main()
