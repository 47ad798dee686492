#!/usr/bin/env python3
"""Makes the game's first sprite atlas (committed beside the descriptions): draws its pictures, packs
them into one PNG (Textures/game-atlas.png) and writes the templates that carry their atlas frame
records (Prefabs/GameAtlasSprite.json, an atlas sprite with every clip, and
Prefabs/GameAtlasStill.json, a static sprite of one picture), so scenes hold no hand-written
rectangles. It also draws the looks of the kit's controls (a push button's normal, over, active and
disabled plates and a fill bar's filled and empty parts), packed after the game's pictures so that
theirs keep their places; kit_frames() hands their frame records to make-kit-controls.py.

Run from anywhere: python3 GameData/Tools/make-game-atlas.py
"""
import json
import os

from content_kit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
PADDING = 2
ATLAS_WIDTH = 256


def write_rgba_png(path, width, height, pixels):
    """pixels[y][x] = (r, g, b, a), y = 0 the top row."""
    write_png(path, width, height, lambda x, y: pixels[y][x], channels=4)


def coverage(distance):
    """Alpha of a pixel centred at a signed distance (negative inside) from an edge: one soft pixel."""
    return max(0, min(255, int(round((0.5 - distance) * 255))))


def picture(width, height, shade):
    """A picture as rows of RGBA; shade(x, y) gives the pixel, x and y from the top-left."""
    return [[shade(x + 0.5, y + 0.5) for x in range(width)] for y in range(height)]


def coin(half_width):
    """One frame of the coin's spin: a gold ellipse seen edge-on as it narrows, its rim darker."""
    def shade(x, y):
        dx, dy = (x - 16) / max(half_width, 0.75), (y - 16) / 13.0
        d = (dx * dx + dy * dy) ** 0.5
        edge = (d - 1.0) * min(half_width, 13.0)
        rim = d > 0.8
        return (200, 140, 20, coverage(edge)) if rim else (250, 205, 60, coverage(edge))
    return picture(32, 32, shade)


def bar(fill):
    """The energy bar: a dark frame with a green fill over the given fraction (0 is the empty bar)."""
    def shade(x, y):
        if x < 2 or x > 62 or y < 2 or y > 14:
            return (30, 35, 30, 255)
        if x - 2 < fill * 60:
            return (70, 200, 90, 255)
        return (60, 60, 60, 180)
    return picture(64, 16, shade)


def sword():
    """A sword lying on the diagonal: a light blade, a gold guard and a brown grip."""
    def shade(x, y):
        u, v = (x - y) / 1.4142, (x + y - 32) / 1.4142   # across and along the blade
        if -2.5 < u < 2.5 and -4 < v < 15:
            return (220, 225, 235, 255)
        if -7 < u < 7 and -7 < v < -4:
            return (230, 180, 40, 255)
        if -1.8 < u < 1.8 and -14 < v < -7:
            return (120, 70, 30, 255)
        return (0, 0, 0, 0)
    return picture(32, 32, shade)


def blaster():
    """A blaster seen from the side: a grey body, a blue barrel and a dark grip."""
    def shade(x, y):
        if 6 < x < 24 and 9 < y < 18:
            return (150, 155, 165, 255)
        if 24 <= x < 30 and 11 < y < 15:
            return (60, 120, 220, 255)
        if 8 < x < 14 and 18 <= y < 28:
            return (50, 50, 55, 255)
        return (0, 0, 0, 0)
    return picture(32, 32, shade)


# Clips in the order of the atlas sprite's definitions: name, frames, frame rate, loop count.
CLIPS = [
    ("Coin spin", [coin(w) for w in (13, 9, 2, 9)], 8, -1),
    ("Bar fill", [bar(f) for f in (0.25, 0.5, 0.75, 1.0)], 4, 0),
    ("Sword", [sword()], 0, 0),
    ("Blaster", [blaster()], 0, 0),
]
STATIC = ("Bar empty", bar(0.0))


# The kit controls' looks: name, picture. The button's plates are 96 x 32, the bar's parts 128 x 16.
def button_plate(face, rim, shine, pressed=False):
    """A rounded plate: a rim, a face and, unless pressed, a lighter upper half."""
    def shade(x, y):
        dx = max(0.0, abs(x - 48) - 34)
        dy = max(0.0, abs(y - 16) - 2)
        d = (dx * dx + dy * dy) ** 0.5 - 13.5
        a = coverage(d)
        if d > -2.0:
            return rim + (a,)
        if not pressed and y < 15:
            return shine + (a,)
        return face + (a,)
    return picture(96, 32, shade)


def bar_part(fill, edge):
    """One part of the kit's fill bar: a dark edge around a flat fill."""
    def shade(x, y):
        if x < 1.5 or x > 126.5 or y < 1.5 or y > 14.5:
            return edge + (255,)
        return fill + (255,)
    return picture(128, 16, shade)


KIT_LOOKS = [
    ("Button normal", button_plate((40, 90, 170), (20, 40, 90), (70, 125, 205))),
    ("Button over", button_plate((60, 120, 210), (25, 50, 110), (100, 160, 235))),
    ("Button active", button_plate((25, 60, 125), (15, 30, 70), (25, 60, 125), pressed=True)),
    ("Button disabled", button_plate((110, 110, 115), (70, 70, 75), (130, 130, 135))),
    ("Bar filled", bar_part((240, 170, 40), (90, 60, 20))),
    ("Bar empty", bar_part((45, 45, 55), (20, 20, 25))),
]


def pack(pictures, first=None):
    """Shelf packing, tallest first: answers the atlas size and each picture's top-left corner. The
    first pictures (all when not given) are packed before the rest, so that later additions leave
    their places alone."""
    first = len(pictures) if first is None else first
    order = (sorted(range(first), key=lambda i: -len(pictures[i])) +
             sorted(range(first, len(pictures)), key=lambda i: -len(pictures[i])))
    places, x, y, shelf = {}, 0, 0, 0
    for i in order:
        h, w = len(pictures[i]), len(pictures[i][0])
        if x + w > ATLAS_WIDTH:
            x, y, shelf = 0, y + shelf + PADDING, 0
        places[i] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf:
        height *= 2
    return ATLAS_WIDTH, height, places


def write_look_atlas(looks, path):
    """Packs named looks ((name, picture) pairs) into one atlas of their own written to path, and
    answers each look's frame record by its name. The records stand half a texel in from each
    edge, so that neighbours never bleed into a look."""
    pictures = [pic for _, pic in looks]
    width, height, places = pack(pictures)
    atlas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    records = {}
    for i, (name, pic) in enumerate(looks):
        px, py = places[i]
        h, w = len(pic), len(pic[0])
        for y in range(h):
            atlas[py + y][px:px + w] = pic[y]
        records[name] = {"uvRect": {"x": (px + 0.5) / width, "y": 1 - (py + h - 0.5) / height,
                                    "width": (w - 1) / width, "height": (h - 1) / height},
                         "sizeFactor": {"x": 0.5, "y": 0.5}, "trimTopLeft": {"x": -1, "y": 1},
                         "trimBottomRight": {"x": 1, "y": -1}}
    write_rgba_png(path, width, height, atlas)
    return records


def game_pictures():
    return [frame for _, frames, _, _ in CLIPS for frame in frames] + [STATIC[1]]


def layout():
    """The pictures, the atlas size, each picture's place and frame record."""
    game = game_pictures()
    pictures = game + [pic for _, pic in KIT_LOOKS]
    width, height, places = pack(pictures, len(game))
    records = []
    for i, pic in enumerate(pictures):
        px, py = places[i]
        h, w = len(pic), len(pic[0])
        records.append({"px": px, "py": py, "w": w, "h": h,
                        "uvRect": {"x": px / width, "y": 1 - (py + h) / height, "width": w / width, "height": h / height},
                        "sizeFactor": {"x": 0.5, "y": 0.5}, "trimTopLeft": {"x": -1, "y": 1},
                        "trimBottomRight": {"x": 1, "y": -1}})
    return pictures, width, height, places, records


def frame(record):
    return {k: record[k] for k in ("uvRect", "sizeFactor", "trimTopLeft", "trimBottomRight")}


def kit_frames():
    """The atlas frame record of each kit look, by its name."""
    records = layout()[4]
    first = len(game_pictures())
    return {name: frame(records[first + i]) for i, (name, _) in enumerate(KIT_LOOKS)}


def main():
    pictures, width, height, places, records = layout()
    atlas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for i, pic in enumerate(pictures):
        px, py = places[i]
        h, w = len(pic), len(pic[0])
        for y in range(h):
            atlas[py + y][px:px + w] = pic[y]
    write_rgba_png(os.path.join(DATA, "Textures", "game-atlas.png"), width, height, atlas)

    defs, at = [], 0
    for name, frames, rate, loops in CLIPS:
        defs.append({"clipName": name, "frames": [frame(records[at + k]) for k in range(len(frames))],
                     "frameRate": rate, "loopCount": loops, "pingPong": False, "endAction": 0})
        at += len(frames)
    common = {
        "name": {"default": "Atlas sprite"},
        "position": {"default": {"x": 0, "y": 0, "z": 0}},
        "width": {"default": 0.2},
        "height": {"default": 0.2},
        "material": {},
    }
    sprite = {
        "template": "GameAtlasSprite",
        "parameters": dict(common, defaultClip={"default": 0}, playOnStart={"default": 0}),
        "root": "Sprite",
        "objects": [
            {"id": "Sprite", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": 8, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                        {"first": 114, "second": "Script"}]}},
            {"id": "Transform", "class": "Transform", "fields": {"m_GameObject": "Sprite", "m_LocalPosition": "$position"}},
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Sprite", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Sprite", "m_Enabled": 1,
                        "m_Script": {"file": "sharedassets0.assets", "id": "AtlasSprite"},
                        "quadWidth": "$width", "quadHeight": "$height", "pivot": 4,
                        "playOnStart": "$playOnStart", "defaultClipIndex": "$defaultClip",
                        "staticRecord": frame(records[-1]), "clipDefs": defs}},
        ],
    }
    blaster_record = records[sum(len(f) for _, f, _, _ in CLIPS[:3])]
    still = {
        "template": "GameAtlasStill",
        "parameters": dict(common,
                           pixelOrigin={"default": {"x": blaster_record["px"], "y": blaster_record["py"] + blaster_record["h"]}},
                           pixelExtent={"default": {"x": blaster_record["w"], "y": blaster_record["h"]}}),
        "root": "Still",
        "objects": [
            {"id": "Still", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": 8, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                        {"first": 114, "second": "Script"}]}},
            {"id": "Transform", "class": "Transform", "fields": {"m_GameObject": "Still", "m_LocalPosition": "$position"}},
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Still", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Still", "m_Enabled": 1,
                        "m_Script": {"file": "sharedassets0.assets", "id": "StaticSprite"},
                        "quadWidth": "$width", "quadHeight": "$height", "pivot": 4,
                        "pixelOrigin": "$pixelOrigin", "pixelExtent": "$pixelExtent"}},
        ],
    }
    for name, template in (("GameAtlasSprite.json", sprite), ("GameAtlasStill.json", still)):
        with open(os.path.join(DATA, "Prefabs", name), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
