#!/usr/bin/env python3
"""Makes the game pad's and the desktop controls' generated content (committed beside the
descriptions): the two short chimes the pad scheme plays when a pad connects (rising) and
disconnects (falling), and the mouse cursor the desktop controls draw (a light arrow with a dark
rim).

Run from anywhere: python3 GameData/Tools/make-pad-content.py
"""
import math
import os

from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")

_textures = load_tool("game_textures", "make-game-textures.py")
_sounds = load_tool("combat_sounds", "make-combat-sounds.py")
write_png, coverage = _textures.write_png, _textures.coverage
render, write, decay = _sounds.render, _sounds.write, _sounds.decay


def two_notes(first, second):
    """Two soft notes, each a tenth of a second."""
    return lambda t: first if t < 0.1 else second


def cursor(x, y):
    """An arrow whose tip is the top-left pixel: inside the wedge between the left edge and the
    diagonal, up to 26 pixels down; a two-pixel dark rim."""
    px, py = x + 0.5, y + 0.5
    if py > 26 or px > py * 0.62 + 1:
        return (0, 0, 0, 0)
    inner = px > 2 and py < 24 and px < py * 0.62 - 1
    shade = (235, 235, 240) if inner else (30, 30, 36)
    return shade + (255,)


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    write("pad-connect", render(0.2, two_notes(660, 990), lambda t: 0.0, decay(0.2, 0.01), 11))
    write("pad-disconnect", render(0.2, two_notes(990, 550), lambda t: 0.0, decay(0.2, 0.01), 12))
    write_png(os.path.join(TEXTURES, "cursor.png"), 32, 32, cursor, channels=4)


if __name__ == "__main__":
    main()
