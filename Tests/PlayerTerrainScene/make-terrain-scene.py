#!/usr/bin/env python3
"""Writes the terrain scene's sources: two 129 x 129 heightmaps (Heights/West.r16, Heights/East.r16)
cut from one rolling landscape so that the shared edge matches, a grass and a dirt splat texture
(Textures/GrassSplat.png, Textures/DirtSplat.png, 16 x 16), one alpha map per terrain (32 x 32 RGBA:
red grass, green dirt along a winding path), a grass blade texture (Textures/Blade.png) and one
detail layer per terrain (Details/West.png, Details/East.png, 64 x 64 grey: the blades per cell).
Run it from the project folder; the files are committed, so the build does not need it."""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 129
TERRAIN_SIZE = 64.0  # metres a side; the east terrain starts where the west one ends


def write_png(path, width, height, channels, pixels):
    kind = {1: 0, 3: 2, 4: 6}[channels]
    rows = b"".join(b"\x00" + bytes(pixels[y * width * channels:(y + 1) * width * channels]) for y in range(height))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))


def height(x, z):
    """The landscape's height (0 ... 1 of the terrains' height) at world x, z in metres."""
    h = 0.3 + 0.18 * math.sin(x / 9.0) * math.cos(z / 11.0) + 0.12 * math.sin(x / 23.0 + z / 17.0)
    h += 0.25 * max(0.0, (z - 30.0) / 34.0) ** 2  # rising towards the far side
    return min(1.0, max(0.0, h))


def path_weight(x, z):
    """1 on the dirt path that winds across both terrains, 0 away from it."""
    centre = 20.0 + 8.0 * math.sin(x / 14.0)
    return max(0.0, 1.0 - abs(z - centre) / 3.0)


def write_terrain(name, origin_x):
    step = TERRAIN_SIZE / (SAMPLES - 1)
    samples = []
    for row in range(SAMPLES):
        for column in range(SAMPLES):
            samples.append(int(round(height(origin_x + column * step, row * step) * 65535)))
    os.makedirs(os.path.join(HERE, "Heights"), exist_ok=True)
    with open(os.path.join(HERE, "Heights", name + ".r16"), "wb") as out:
        out.write(struct.pack("<%dH" % len(samples), *samples))

    # Alpha map: a picture's top row is the texture's last, the terrain's far (+z) edge.
    alpha = []
    for y in range(32):
        for x in range(32):
            dirt = path_weight(origin_x + (x + 0.5) * 2.0, (31 - y + 0.5) * 2.0)
            alpha += [int(round((1 - dirt) * 255)), int(round(dirt * 255)), 0, 0]
    write_png(os.path.join(HERE, "Textures", name + "Alpha.png"), 32, 32, 4, alpha)

    # Grass: tufts away from the path, in clumps.
    rng = random.Random(name)
    blades = []
    for y in range(64):
        for x in range(64):
            wx, wz = origin_x + x + 0.5, y + 0.5
            clump = 0.5 + 0.5 * math.sin(wx / 3.0) * math.sin(wz / 2.5)
            count = 0
            if path_weight(wx, wz) == 0.0 and clump > 0.45 and rng.random() < 0.7:
                count = 1 + int(clump * 2)
            blades.append(count)
    write_png(os.path.join(HERE, "Details", name + ".png"), 64, 64, 1, blades)


def write_textures():
    rng = random.Random(59)
    grass, dirt = [], []
    for _ in range(16 * 16):
        n = rng.random()
        grass += [int(60 + 30 * n), int(120 + 50 * n), int(40 + 20 * n)]
        dirt += [int(120 + 40 * n), int(90 + 30 * n), int(55 + 20 * n)]
    write_png(os.path.join(HERE, "Textures", "GrassSplat.png"), 16, 16, 3, grass)
    write_png(os.path.join(HERE, "Textures", "DirtSplat.png"), 16, 16, 3, dirt)
    # A blade: light green, narrow at the top and wide at the foot, transparent around it.
    blade = []
    for y in range(16):
        for x in range(16):
            half = 1.0 + 6.0 * (y / 15.0)
            inside = abs(x - 7.5) < half
            blade += [110, 170, 70, 255] if inside else [110, 170, 70, 0]
    write_png(os.path.join(HERE, "Textures", "Blade.png"), 16, 16, 4, blade)


if __name__ == "__main__":
    write_terrain("West", 0.0)
    write_terrain("East", TERRAIN_SIZE)
    write_textures()
