#!/usr/bin/env python3
"""Writes the enemy's two skin pictures (GameData/Textures/enemy-hide.png, enemy-flesh.png): mottled
olive hide and grey-pink flesh. The colour lives in the pictures, not in the material, because the
actor's hit tints set the material colour and return it to white. Uses the PNG writer of
make-game-textures.py. Run after changing a colour: python3 GameData/Tools/make-enemy-textures.py
"""
import os
import random

from content_kit import write_png
from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
textures = load_tool("game_textures", "make-game-textures.py")

OUT = os.path.join(HERE, "..", "Textures")
SIZE = 32


def mottled(base, spread, seed):
    rng = random.Random(seed)
    spots = [[rng.uniform(-spread, spread) for _ in range(SIZE)] for _ in range(SIZE)]

    def pixel(x, y):
        shade = (spots[y][x] + spots[y][(x + 1) % SIZE] + spots[(y + 1) % SIZE][x]) / 3
        return tuple(max(0, min(255, int(c + shade))) for c in base)
    return pixel


def main():
    write_png(os.path.join(OUT, "enemy-hide.png"), SIZE, SIZE, mottled((92, 107, 64), 40, 11))
    write_png(os.path.join(OUT, "enemy-flesh.png"), SIZE, SIZE, mottled((158, 140, 115), 30, 12))


if __name__ == "__main__":
    main()
