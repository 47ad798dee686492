#!/usr/bin/env python3
"""Makes the generated content of the arena's usable objects and lighting (committed beside the
descriptions useArena.json and useAssets.json): the three lightmap sets of the lighting presets
(normal, dark, finished; two slots each), the crate's planks, the pickups' glow, the crate-open
chime, the lights' buzz and the trap-switch lever's clunk; and, from the layout tables below, the
descriptions of the arena's shop corner: shopAssets.json (its materials, the lever's and the shop
stands' clips and the lamp the switch group and the shop items light) and, with --with-arena,
shopArena.json (the switch group that sells the level traps' switches and the two shop items, from
the templates SwitchGroup and ShopItem). The corner's trigger colliders change the physics of the
whole arena, which moves the first level's recorded runs, so it joins the arena only together with
runs re-tuned to it; the second arena, Depot, has it (its layout places the corner with these
assets: GameData/Tools/make-depot-level.py).

Run from anywhere: python3 GameData/Tools/make-use-content.py
"""
import json
import math
import os
import sys

from content_kit import SHARED, shared
from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
TEXTURES = os.path.join(DATA, "Textures")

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
    # The switch group's lever falling into place: a low knock with a rattle.
    "switch-clunk": (0.3, lambda t: 90 if t < 0.08 else 60, lambda t: 0.5, _sounds.decay(0.3, 0.005), 13),
}

BUILT_IN = "library/talmar default resources"

# Materials of the shop corner: (id, name, colour).
SHOP_MATERIALS = [
    ("SwitchGroupMaterial", "Switch Group", (0.35, 0.4, 0.5)),
    ("SwitchLeverMaterial", "Switch Lever", (0.9, 0.25, 0.15)),
    ("SwitchLampMaterial", "Switch Lamp", (0.3, 1.0, 0.45)),
    ("ShopStandMaterial", "Shop Stand", (0.55, 0.5, 0.45)),
    ("SpeedGoodsMaterial", "Speed Goods", (0.9, 0.9, 0.3)),
    ("PowerGoodsMaterial", "Power Goods", (0.9, 0.3, 0.9)),
]

# Clips: (id, clip name, animated child, key heights or key positions over the clip).
SHOP_CLIPS = [
    # The lever's handle tips from its off side to its on side and back.
    ("LeverOnClip", "switchOn", "Lever Handle", [(0, (0, 0.3, -0.25)), (0.3, (0, 0.3, 0.25))]),
    ("LeverOffClip", "switchOff", "Lever Handle", [(0, (0, 0.3, 0.25)), (0.3, (0, 0.3, -0.25))]),
    # The shop stand's goods rise to be looked at as the player comes near and settle as the player
    # leaves; they stay below the chest of a player beside the stand, so they never hide it.
    ("ShopShowClip", "connected", "Shop Goods", [(0, (0, 0.65, 0)), (0.5, (0, 0.95, 0))]),
    ("ShopSettleClip", "second", "Shop Goods", [(0, (0, 0.95, 0)), (0.5, (0, 0.65, 0))]),
]

# The shop corner, in the south-west behind the play's usual views: the switch group in the corner
# and a stand for each boost along the south wall (ShopItem kinds 2 and 3).
SWITCH_GROUP = {"name": "Trap Switches", "position": (-13.3, 0.5, -13.3), "title": "TRAP SWITCHES",
                "description": "3 CREDITS A TRAP", "price": 2}
SHOP_ITEMS = [
    {"id": "SpeedShop", "name": "Speed Shop", "position": (-9.8, 1, -13.4), "title": "SPEED BOOST",
     "description": "CREDITS", "kind": 2, "price": 3, "goods": "SpeedGoodsMaterial"},
    {"id": "PowerShop", "name": "Power Shop", "position": (-5.6, 1, -13.4), "title": "POWER BOOST",
     "description": "CREDITS", "kind": 3, "price": 3, "goods": "PowerGoodsMaterial"},
]


def vector(v):
    return {"x": v[0], "y": v[1], "z": v[2]}


def material(asset_id, name, colour):
    r, g, b = colour
    return {"id": asset_id, "class": "Material",
            "fields": {"m_Name": name, "m_Shader": {"file": BUILT_IN, "id": "DiffuseShader"},
                       "m_SavedProperties": {
                           "m_TexEnvs": [{"first": {"name": "_MainTex"},
                                          "second": {"m_Texture": "WhiteTexture", "m_Scale": {"x": 1, "y": 1},
                                                     "m_Offset": {"x": 0, "y": 0}}}],
                           "m_Floats": [], "m_Colors": [{"first": {"name": "_Color"},
                                                         "second": {"r": r, "g": g, "b": b, "a": 1}}]}}}


def clip(asset_id, name, path, keys):
    return {"id": asset_id, "class": "AnimationClip",
            "fields": {"m_Name": name, "m_SampleRate": 30, "m_WrapMode": 1,
                       "m_PositionCurves": [{"path": path, "curve": {
                           "m_Curve": [{"time": time, "value": vector(at)} for time, at in keys],
                           "m_PreInfinity": 2, "m_PostInfinity": 2}}]}}


def shop_assets():
    objects = [{"id": "SwitchClunkSound", "class": "AudioClip",
                "import": {"importer": "audio", "path": "Sounds/switch-clunk.wav"}, "fields": {"m_3D": False}}]
    objects += [material(*entry) for entry in SHOP_MATERIALS]
    objects += [clip(*entry) for entry in SHOP_CLIPS]
    # The lamp the switch group lights at each of its two lamp points when it is bought.
    objects += [
        {"id": "SwitchLamp", "class": "GameObject",
         "fields": {"m_Name": "Switch Lamp", "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": "SwitchLampTransform"}, {"first": 33, "second": "SwitchLampFilter"},
                                    {"first": 23, "second": "SwitchLampRenderer"}]}},
        {"id": "SwitchLampTransform", "class": "Transform",
         "fields": {"m_GameObject": "SwitchLamp", "m_LocalPosition": vector((0, -1000, 0)),
                    "m_LocalScale": vector((0.25, 0.25, 0.25))}},
        {"id": "SwitchLampFilter", "class": "MeshFilter", "fields": {"m_GameObject": "SwitchLamp", "m_Mesh": {"file": BUILT_IN, "id": "Sphere"}}},
        {"id": "SwitchLampRenderer", "class": "MeshRenderer",
         "fields": {"m_GameObject": "SwitchLamp", "m_Materials": ["SwitchLampMaterial"]}},
    ]
    return {"addTo": SHARED, "templates": [], "objects": objects}


def shop_arena():
    group = dict(SWITCH_GROUP)
    objects = [{"use": "SwitchGroup", "id": "SwitchGroup",
                "with": {"name": group["name"], "position": vector(group["position"]), "title": group["title"],
                         "description": group["description"], "price": group["price"],
                         "material": shared("SwitchGroupMaterial"), "leverMaterial": shared("SwitchLeverMaterial"),
                         "clips": [shared("LeverOnClip"), shared("LeverOffClip")], "sound": shared("SwitchClunkSound"),
                         "lamp": shared("SwitchLamp")}}]
    for item in SHOP_ITEMS:
        objects.append({"use": "ShopItem", "id": item["id"],
                        "with": {"name": item["name"], "position": vector(item["position"]), "title": item["title"],
                                 "description": item["description"], "kind": item["kind"], "price": item["price"],
                                 "material": shared("ShopStandMaterial"), "goodsMaterial": shared(item["goods"]),
                                 "clips": [shared("ShopShowClip"), shared("ShopSettleClip")],
                                 "prefab": shared("SwitchLamp")}})
    return {"addTo": "level1", "templates": ["Prefabs/SwitchGroup.json", "Prefabs/ShopItem.json"], "objects": objects}


def write_description(name, description):
    """One object a line, as the other generated descriptions are written."""
    lines = ["{"]
    for key in ("addTo", "templates"):
        lines.append("  %s: %s," % (json.dumps(key), json.dumps(description[key])))
    lines.append('  "objects": [')
    objects = description["objects"]
    for i, entry in enumerate(objects):
        lines.append("    " + json.dumps(entry) + ("," if i + 1 < len(objects) else ""))
    lines.append("  ]")
    lines.append("}")
    with open(os.path.join(DATA, name), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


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
    write_description("shopAssets.json", shop_assets())
    if "--with-arena" in sys.argv[1:]:
        write_description("shopArena.json", shop_arena())


if __name__ == "__main__":
    main()
