#!/usr/bin/env python3
"""Makes the generated content of the arena's usable objects and lighting (committed beside the
descriptions useArena.json and useAssets.json): the three lightmap sets of the lighting presets
(normal, dark, finished; two slots each), the crate's planks, the pickups' glow, the crate-open
chime and the lights' buzz.

Run from anywhere: python3 GameData/Tools/make-use-content.py
"""
import math
import os

from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
TEXTURES = os.path.join(HERE, "..", "Textures")

_textures = load_tool("game_textures", "make-game-textures.py")
_sounds = load_tool("combat_sounds", "make-combat-sounds.py")
write_png, coverage = _textures.write_png, _textures.coverage

# Each preset's light: (warmth of the pools, brightness of the pools, brightness between them).
PRESETS = {
    "normal": ((255, 236, 200), 1.0, 0.55),
    "dark": ((120, 130, 170), 0.35, 0.12),
    "finished": ((255, 250, 235), 1.0, 0.8),
}


# Where the pools of light lie on the 32 x 32 lightmaps: around four lamps (slot 0) and along the
# walls (slot 1).
POOLS = ([(8, 8), (24, 8), (8, 24), (24, 24)], [(16, 2), (16, 30), (2, 16), (30, 16)])


def lightmap(preset, slot, presets=PRESETS, pools=POOLS):
    """A 32 x 32 lightmap: soft pools of light around the slot's centres, over a dimmer base."""
    tint, pool, base = presets[preset]
    centres = pools[slot]

    def pixel(x, y):
        light = base
        for cx, cy in centres:
            d = math.hypot(x - cx, y - cy)
            light = max(light, pool * max(0.0, 1.0 - d / 11.0))
        return tuple(min(255, int(c * light)) for c in tint)
    return pixel


def planks(x, y):
    """Crate planks: four boards a side with dark gaps and a cross brace."""
    if y % 16 == 0 or abs(x - y) < 2 or abs(x + y - 63) < 2:
        return (70, 44, 22)
    grain = (x * 7 + (y // 16) * 13) % 11
    return (150 + grain, 104 + grain, 56)


def glow(x, y):
    """The pickups' glow: a bright disc fading to its rim."""
    r = math.hypot(x - 15.5, y - 15.5)
    shade = int(255 * max(0.0, 1.0 - r / 16.0))
    return (255, 255, 255, min(255, shade + 40) if r < 15 else coverage(r - 15))


SOUNDS = {
    # A bright two-note chime as the crate opens.
    "crate-open": (0.6, lambda t: 660 if t < 0.2 else 990, lambda t: 0.05, _sounds.decay(0.6, 0.01), 11),
    # The buzz of a flickering light.
    "light-buzz": (0.4, lambda t: 120, lambda t: 0.4, _sounds.decay(0.4, 0.02), 12),
}


def write_lightmaps(prefix, presets=PRESETS, pools=POOLS, textures=TEXTURES):
    """Writes <prefix>-<preset>-<slot>.png for every preset and both slots (a level's lighting)."""
    for preset in presets:
        for slot in (0, 1):
            write_png(os.path.join(textures, "%s-%s-%d.png" % (prefix, preset, slot)), 32, 32,
                      lightmap(preset, slot, presets, pools))


def main():
    write_lightmaps("lightmap")
    write_png(os.path.join(TEXTURES, "crate-planks.png"), 64, 64, planks)
    write_png(os.path.join(TEXTURES, "pickup-glow.png"), 32, 32, glow, channels=4)
    for name, (seconds, tone, noise, envelope, seed) in SOUNDS.items():
        _sounds.write(name, _sounds.render(seconds, tone, noise, envelope, seed))


if __name__ == "__main__":
    main()
