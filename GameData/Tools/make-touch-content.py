#!/usr/bin/env python3
"""Makes the touch controls' and the splash screen's generated content (committed beside the
descriptions): the thumb sticks' knob and base, the 3D touch button's face, the splash picture and
the short step sound the arena plays as it opens.

Run from anywhere: python3 GameData/Tools/make-touch-content.py
"""
import math
import os
import struct

from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")
SOUNDS = os.path.join(HERE, "..", "Sounds")

_textures = load_tool("game_textures", "make-game-textures.py")
write_png, coverage = _textures.write_png, _textures.coverage


def knob(x, y):
    """The knob: a light disc with a darker rim and a soft highlight toward the top left."""
    cx, cy = x - 63.5, y - 63.5
    r = (cx * cx + cy * cy) ** 0.5
    light = max(0.0, 1.0 - ((cx + 18) ** 2 + (cy + 18) ** 2) ** 0.5 / 90.0)
    shade = 150 + int(90 * light) if r < 52 else 90
    return (shade, shade, min(255, shade + 20), coverage(r - 60))


def stick_base(x, y):
    """The stick's base: a translucent ring with a faint inner disc and four direction marks."""
    cx, cy = x - 63.5, y - 63.5
    r = (cx * cx + cy * cy) ** 0.5
    ring = coverage(max(r - 62, 54 - r))
    mark = 200 if (abs(cx) < 3 or abs(cy) < 3) and 40 < r < 50 else 0
    inner = 60 if r < 54 else 0
    return (230, 235, 245, max(ring * 200 // 255, mark, inner))


def button_face(x, y):
    """The touch button's face: a white rounded square (the materials tint it) with a dark play
    triangle."""
    cx, cy = abs(x - 31.5), abs(y - 31.5)
    corner = max(0.0, ((max(cx - 20, 0)) ** 2 + (max(cy - 20, 0)) ** 2) ** 0.5 - 9) if cx > 20 and cy > 20 else max(cx, cy) - 29
    tri = x > 22 and x < 44 and abs(y - 31.5) < (44 - x) * 0.55
    shade = 60 if tri else 255
    return (shade, shade, shade, coverage(corner))


def splash(x, y):
    """The splash picture: a dusk sky over a dark arena wall with a round emblem in its middle."""
    width, height = 256, 128
    sky = y / height
    pixel = (int(30 + 80 * sky), int(20 + 40 * sky), int(70 - 20 * sky))
    if y > 92:
        row = (y - 92) // 6
        shift = 6 if row % 2 else 0
        joint = (y - 92) % 6 == 0 or (x + shift) % 12 == 0
        pixel = (40, 36, 34) if joint else (86, 70, 58)
    cx, cy = x - width / 2 + 0.5, y - 54.5
    r = (cx * cx + cy * cy) ** 0.5
    if r < 30:
        pixel = (240, 180, 60) if r > 24 or abs(cx) < 4 or abs(cy) < 4 else (120, 40, 30)
    return pixel


def write_step_sound(path):
    """A short footstep: a low thump with a quick decay, 16-bit mono at 22050 Hz, 0.15 s."""
    rate, count = 22050, 3307
    samples = []
    for i in range(count):
        t = i / rate
        envelope = math.exp(-t * 40.0)
        value = envelope * (0.7 * math.sin(2 * math.pi * 90 * t) + 0.3 * math.sin(2 * math.pi * 173 * t))
        samples.append(int(max(-1.0, min(1.0, value)) * 20000))
    data = struct.pack("<%dh" % count, *samples)
    header = (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " +
              struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16) + b"data" + struct.pack("<I", len(data)))
    with open(path, "wb") as f:
        f.write(header + data)


def main():
    os.makedirs(TEXTURES, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)
    write_png(os.path.join(TEXTURES, "stick-knob.png"), 128, 128, knob, channels=4)
    write_png(os.path.join(TEXTURES, "stick-base.png"), 128, 128, stick_base, channels=4)
    write_png(os.path.join(TEXTURES, "touch-button.png"), 64, 64, button_face, channels=4)
    write_png(os.path.join(TEXTURES, "splash.png"), 256, 128, splash)
    write_step_sound(os.path.join(SOUNDS, "step.wav"))


if __name__ == "__main__":
    main()
