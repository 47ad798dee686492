#!/usr/bin/env python3
"""Makes the game's generated textures (committed beside the descriptions): the ground's tile, the
arena's wall blocks, a white tile for tinted materials, the weapon icons, the hurt overlay, the
sprite kit's first tiles and the screen filters' patterns (a colour ramp, film grain, film
scratches, occlusion rotations).

Run from anywhere: python3 GameData/Tools/make-game-textures.py
"""
import os
import random

from content_kit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")
FILTER_TEXTURES = os.path.join(HERE, "..", "ScreenFilters", "Textures")


def ground(x, y):
    """Paving slabs: 4 x 4 slabs a tile, a dark joint between them, a slight even shading per slab."""
    size = 16
    if x % size == 0 or y % size == 0:
        return (70, 72, 68)
    slab = (x // size) * 5 + (y // size) * 3
    shade = 150 + (slab * 37) % 24
    return (shade, shade - 6, shade - 18)


def wall(x, y):
    """Blocks in running bond: 16 x 8 texels, every other row shifted by half a block."""
    row = y // 8
    shift = 8 if row % 2 else 0
    if y % 8 == 0 or (x + shift) % 16 == 0:
        return (58, 54, 50)
    block = ((x + shift) // 16) * 7 + row * 11
    shade = 118 + (block * 29) % 30
    return (shade, shade - 14, shade - 30)


def white(x, y):
    return (255, 255, 255)


def pistol_icon(x, y):
    """A side view of a short gun on a dark tile: barrel and grip."""
    if 8 <= y <= 13 and 5 <= x <= 26:
        return (200, 204, 210)
    if 14 <= y <= 25 and 6 <= x <= 12:
        return (150, 110, 70)
    return (30, 34, 44)


def rifle_icon(x, y):
    """A long gun: barrel, body and stock."""
    if 12 <= y <= 15 and 2 <= x <= 29:
        return (200, 204, 210)
    if 16 <= y <= 19 and 6 <= x <= 20:
        return (120, 130, 140)
    if 16 <= y <= 22 and 22 <= x <= 29:
        return (150, 110, 70)
    return (30, 34, 44)


def hurt(x, y):
    """Red that deepens toward the edges; the overlay's alpha comes from the hurt flash."""
    dx, dy = (x - 31.5) / 32.0, (y - 31.5) / 32.0
    edge = min(1.0, (dx * dx + dy * dy) ** 0.5)
    return (int(120 + 135 * edge), 0, 0)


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
    write_png(os.path.join(TEXTURES, "wall.png"), 64, 64, wall)
    write_png(os.path.join(TEXTURES, "white.png"), 8, 8, white)
    write_png(os.path.join(TEXTURES, "icon-pistol.png"), 32, 32, pistol_icon)
    write_png(os.path.join(TEXTURES, "icon-rifle.png"), 32, 32, rifle_icon)
    write_png(os.path.join(TEXTURES, "hurt.png"), 64, 64, hurt)
    write_png(os.path.join(TEXTURES, "kit-tiles.png"), 64, 64, kit_tiles, channels=4)
    os.makedirs(FILTER_TEXTURES, exist_ok=True)
    write_png(os.path.join(FILTER_TEXTURES, "FilterRamp.png"), 256, 4, ramp)
    write_png(os.path.join(FILTER_TEXTURES, "FilmGrain.png"), 128, 128, grain_pixels())
    write_png(os.path.join(FILTER_TEXTURES, "FilmScratch.png"), 256, 256, scratch_pixels())
    rotations = noise_table(130, 16, 16, 3)
    write_png(os.path.join(FILTER_TEXTURES, "OcclusionNoise.png"), 16, 16, lambda x, y: rotations[y][x])


if __name__ == "__main__":
    main()
