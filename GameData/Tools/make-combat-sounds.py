#!/usr/bin/env python3
"""Writes the combat sounds of GameData/Sounds as small mono WAV files: the enemy's growl, hurt and
death cries (noisy, falling tones) and the gun's shot, wind-up and reload (a crack, a rising whine,
two clicks). Each sound is a short recipe of tone and noise with an envelope; the noise is seeded so
the files come out the same every run. Run after changing a recipe:
python3 GameData/Tools/make-combat-sounds.py
"""
import math
import os
import random
import struct
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Sounds")
RATE = 11025


def render(seconds, tone, noise, envelope, seed):
    """tone(t) -> frequency in Hz (0 for none), noise(t) -> share of noise 0..1, envelope(t) -> 0..1."""
    rng = random.Random(seed)
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = tone(t)
        phase += 2 * math.pi * f / RATE
        n = noise(t)
        value = (1 - n) * math.sin(phase) + n * rng.uniform(-1, 1)
        samples.append(int(max(-1, min(1, value * envelope(t))) * 28000))
    return samples


def write(name, samples):
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", s) for s in samples))


def decay(length, attack=0.01):
    return lambda t: min(1.0, t / attack) * max(0.0, 1 - t / length)


SOUNDS = {
    # A low rumble that wavers.
    "enemy-growl": (0.8, lambda t: 70 + 15 * math.sin(t * 23), lambda t: 0.45, decay(0.8, 0.1), 1),
    # A short yelp.
    "enemy-hurt": (0.25, lambda t: 420 - 900 * t, lambda t: 0.3, decay(0.25), 2),
    # A long falling moan.
    "enemy-death": (0.9, lambda t: 260 - 200 * t, lambda t: 0.35, decay(0.9, 0.05), 3),
    # A crack of noise.
    "gun-fire": (0.18, lambda t: 140, lambda t: 0.85, decay(0.18, 0.002), 4),
    # A rising whine.
    "gun-windup": (0.35, lambda t: 300 + 1800 * t, lambda t: 0.1, lambda t: min(1.0, t / 0.3) * 0.6, 5),
    # Two clicks.
    "gun-reload": (0.3, lambda t: 1800, lambda t: 0.6,
                   lambda t: max(0.0, 1 - abs(t - 0.03) / 0.02) + max(0.0, 1 - abs(t - 0.22) / 0.02), 6),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (seconds, tone, noise, envelope, seed) in SOUNDS.items():
        write(name, render(seconds, tone, noise, envelope, seed))


if __name__ == "__main__":
    main()
