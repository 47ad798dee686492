#!/usr/bin/env python3
"""Makes the second arena, Depot, from its layout (GameData/Layouts/depot.layout): the level's
description (GameData/Depot.json: walls, spawn zones with their barricades, waypoints, traps,
stations, the gate, the crate spots, lamps and lighting zones, the polished floor with its planar
reflector, the HUD, the touch sticks, the level loop and the help trigger, all copies of the
templates of GameData/Prefabs), the level's shared assets (GameData/depotAssets.json, added to the
shared assets: its lightmaps, help pages and the polished floor's material), and the pictures those
name (Textures/Depot/: the lighting presets' lightmaps, drawn as the arena's are, and the help pages,
drawn as the level loop's are).

A malformed layout stops the tool with one line, "<layout>:<line>: <what is wrong>", and status 1,
before anything is written; every file is written beside its place and then renamed over it, so no
half-written file is left. With --check the tool writes nothing and fails, naming the file, when a
committed description differs from what the layout makes (the build runs it so).

Run from anywhere: python3 GameData/Tools/make-depot-level.py [--layout FILE] [--out DIR] [--check]
"""
import argparse
import json
import os
import sys
import tempfile

from content_kit import SHARED, shared, vec
from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, ".."))
LAYOUT = os.path.join(DATA, "Layouts", "depot.layout")

# The help chain the trigger opens (GameTexts.PracticeHelpPage: three pages, images 7 to 9 of the
# help overlay's page list) and the overlay's page count.
HELP_PAGE = "PracticeHelpPage"
HELP_FIRST_IMAGE, HELP_PAGE_COUNT = 7, 24
# The layers the mirror camera leaves out: the floor's own ("Water"), the kit's HUD and the controls.
FLOOR_LAYER = "Water"
REFLECT_LAYERS = ~((1 << 4) | (1 << 8) | (1 << 10))
# The player's weapon slots that a station may sell; slot 2 holds Depot's own blast gun.
WEAPON_SLOTS = (0, 1, 2, 10, 12, 13)
BLAST_GUN_SLOT = 2
PRESET_NAMES = ("normal", "dark", "finished")
# The walls' height (m): low enough that the follow camera sees over them the player who stands
# against one, as over the barricades.
WALL_HEIGHT = 1.2
# The trap switches' reach (in the switch's own units: it is scaled 0.3 x 1.2 x 0.3, so 2.4 x 1.8 x
# 2.4 m) and the shop's texts.
SWITCH_REACH = {"x": 8, "y": 1.5, "z": 8}
SWITCH_GROUP_TITLE, SWITCH_GROUP_TEXT, SHOP_ITEM_TEXT = "TRAP SWITCHES", "CREDITS", "CREDITS"


class LayoutError(Exception):
    pass




def colour(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


# ---- Reading the layout. ----

# Each entry: its values' names (a trailing "*" takes the rest of the line as words); "name" and
# "kind" values are words, the others numbers. Entries marked once may appear at most once.
ENTRIES = {
    "level": (["name", "file"], True),
    "floor": (["width", "depth"], True),
    "ambient": (["r", "g", "b"], True),
    "sun": (["intensity"], True),
    "camera": (["height", "back"], True),
    "player": (["x", "z"], True),
    "help": (["x", "z", "width", "depth"], True),
    "wall": (["x", "z", "width", "depth"], False),
    "gate": (["x", "z", "price"], True),
    "zone": (["name", "x", "z", "width", "depth", "kind", "ax", "az", "bx", "bz"], False),
    "waypoint": (["x", "z"], False),
    "trap": (["kind", "x", "z"], False),
    "station": (["name", "slot", "x", "z", "price", "ammo"], False),
    "crate": (["x", "z"], False),
    "lamp": (["x", "y", "z"], False),
    "lighting": (["x", "z"], False),
    "flicker": (["x", "z", "width", "depth"], False),
    "preset": (["name", "r", "g", "b", "pool", "base", "ar", "ag", "ab"], False),
    "switches": (["x", "z", "price"], True),
    "shop": (["kind", "x", "z", "price"], False),
    "blast": (["damage", "radius", "shot"], True),
    "waves": (["settings*"], True),
    "page": (["text*"], False),
}
WORDS = {"name", "file", "kind"}
REQUIRED = ("level", "floor", "player", "camera", "help", "zone", "waves")
ZONE_KINDS = ("open", "barricaded")
TRAP_KINDS = ("blade", "fire", "spark", "turret")
# The shop items' kinds (ShopItem.kind: 2 the speed boost, 3 the power boost) and their texts.
SHOP_KINDS = {"speed": (2, "SPEED BOOST"), "power": (3, "POWER BOOST")}
# The spawner's fields a layout may set, with their type.
WAVE_FIELDS = {"enemiesPerWave": int, "maxAliveEnemies": int, "enemyTimerMin": float, "enemyTimerMax": float,
               "enemyTimerMinCap": float, "enemyTimerMaxCap": float, "breakDuration": float,
               "menuFirstWave": int, "menuPeriod": int, "waveFactorA": float, "waveFactorB": float,
               "waveFactorC": float}


def number(text, what):
    try:
        value = float(text)
    except ValueError:
        raise LayoutError("%s: expected a number, got %r" % (what, text))
    if value != value or value in (float("inf"), float("-inf")) or abs(value) > 1000:
        raise LayoutError("%s: %r is not a number within 1000 of 0" % (what, text))
    return int(value) if value.is_integer() else value


def parse_entry(keyword, values):
    names, _ = ENTRIES[keyword]
    if names[-1].endswith("*"):
        if not values:
            raise LayoutError("'%s' needs its %s" % (keyword, names[-1][:-1]))
        return {names[-1][:-1]: values}
    if len(values) != len(names):
        raise LayoutError("'%s' takes %d values (%s), got %d" % (keyword, len(names), " ".join(names), len(values)))
    entry = {}
    for name, text in zip(names, values):
        if name in WORDS and not text.isalnum():
            raise LayoutError("'%s' %s: %r is not a word of letters and digits" % (keyword, name, text))
        entry[name] = text if name in WORDS else number(text, "'%s' %s" % (keyword, name))
    return entry


def check_entry(keyword, entry, layout):
    if keyword == "zone":
        if entry["kind"] not in ZONE_KINDS:
            raise LayoutError("zone %s: kind %r is none of %s" % (entry["name"], entry["kind"], ", ".join(ZONE_KINDS)))
        if any(z["name"] == entry["name"] for z in layout["zone"]):
            raise LayoutError("zone %s is given twice" % entry["name"])
    elif keyword == "trap":
        if entry["kind"] not in TRAP_KINDS:
            raise LayoutError("trap kind %r is none of %s" % (entry["kind"], ", ".join(TRAP_KINDS)))
        if any(t["kind"] == entry["kind"] for t in layout["trap"]):
            raise LayoutError("a second %s trap" % entry["kind"])
    elif keyword == "station":
        if entry["slot"] not in WEAPON_SLOTS:
            raise LayoutError("station %s: slot %r holds no weapon (slots %s)" %
                              (entry["name"], entry["slot"], ", ".join(map(str, WEAPON_SLOTS))))
    elif keyword == "shop":
        if entry["kind"] not in SHOP_KINDS:
            raise LayoutError("shop kind %r is none of %s" % (entry["kind"], ", ".join(SHOP_KINDS)))
        if any(i["kind"] == entry["kind"] for i in layout["shop"]):
            raise LayoutError("a second %s shop item" % entry["kind"])
    elif keyword == "blast":
        if entry["damage"] <= 0 or entry["radius"] <= 0 or entry["shot"] < 0:
            raise LayoutError("'blast' needs a damage and a radius above 0 and a shot damage of at least 0")
    elif keyword == "preset":
        if entry["name"] not in PRESET_NAMES:
            raise LayoutError("preset %r is none of %s" % (entry["name"], ", ".join(PRESET_NAMES)))
        if any(p["name"] == entry["name"] for p in layout["preset"]):
            raise LayoutError("preset %s is given twice" % entry["name"])
        if any(not 0 <= entry[c] <= 255 for c in "rgb") or any(not 0 <= entry[k] <= 1 for k in ("pool", "base", "ar", "ag", "ab")):
            raise LayoutError("preset %s: colours run from 0 to 255, brightness and ambient from 0 to 1" % entry["name"])
    elif keyword == "waves":
        words = entry["settings"]
        if len(words) % 2:
            raise LayoutError("'waves' takes pairs of a field and its value, got %d words" % len(words))
        settings = {}
        for field, text in zip(words[::2], words[1::2]):
            if field not in WAVE_FIELDS:
                raise LayoutError("'waves': unknown field %r (fields: %s)" % (field, ", ".join(sorted(WAVE_FIELDS))))
            value = number(text, "'waves' " + field)
            if WAVE_FIELDS[field] is int and not isinstance(value, int) or value < 0:
                raise LayoutError("'waves' %s: expected a whole number of at least 0, got %r" % (field, text))
            settings[field] = value
        entry["settings"] = settings
    elif keyword == "page":
        parts = [p.strip() for p in " ".join(entry["text"]).split("|")]
        if len(parts) < 2 or len(parts) > 6 or any(not p for p in parts):
            raise LayoutError("'page' takes a title and one to five lines, separated by '|'")
        for part in parts:
            if len(part) > 30 or any(not (ch.isdigit() or ch in _loop.LETTERS) for ch in part):
                raise LayoutError("page text %r: at most 30 characters of A-Z, 0-9 and %r" % (part, "".join(_loop.LETTERS)))
        entry["text"] = parts
    if keyword in ("switches", "shop") and (not isinstance(entry["price"], int) or entry["price"] < 1):
        raise LayoutError("'%s' price: expected a whole number of credits of at least 1, got %r" % (keyword, entry["price"]))
    if keyword in ("floor", "help", "wall", "flicker"):
        if entry["width"] <= 0 or entry["depth"] <= 0:
            raise LayoutError("'%s' needs a width and a depth above 0" % keyword)


def read_layout(path):
    """The layout's entries by keyword (lists; a single entry for those given once). A fault raises
    LayoutError with "<path>:<line>: <what>"."""
    layout = {keyword: [] for keyword in ENTRIES}
    try:
        with open(path, "rb") as source:
            lines = source.read().split(b"\n")
    except OSError as error:
        raise LayoutError("%s:0: cannot be read: %s" % (path, error.strerror or error))
    for number_, raw in enumerate(lines, 1):
        try:
            line = raw.decode("utf-8")
        except UnicodeDecodeError:
            raise LayoutError("%s:%d: the line is not UTF-8 text" % (path, number_))
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        keyword, values = words[0], words[1:]
        try:
            if keyword not in ENTRIES:
                raise LayoutError("unknown entry %r (entries: %s)" % (keyword, ", ".join(sorted(ENTRIES))))
            if ENTRIES[keyword][1] and layout[keyword]:
                raise LayoutError("'%s' is given twice" % keyword)
            entry = parse_entry(keyword, values)
            check_entry(keyword, entry, layout)
        except LayoutError as error:
            raise LayoutError("%s:%d: %s" % (path, number_, error))
        entry["line"] = number_
        layout[keyword].append(entry)
    last = len(lines)
    for keyword in REQUIRED:
        if not layout[keyword]:
            raise LayoutError("%s:%d: the layout has no '%s' entry" % (path, last, keyword))
    if len(layout["zone"]) != 3:
        raise LayoutError("%s:%d: the level has three spawn zones, the layout %d" % (path, layout["zone"][-1]["line"], len(layout["zone"])))
    if sorted(t["kind"] for t in layout["trap"]) != sorted(TRAP_KINDS):
        raise LayoutError("%s:%d: the level has one trap of each kind (%s)" % (path, last, ", ".join(TRAP_KINDS)))
    if sorted(p["name"] for p in layout["preset"]) != sorted(PRESET_NAMES):
        raise LayoutError("%s:%d: the level has the lighting presets %s" % (path, last, ", ".join(PRESET_NAMES)))
    if len(layout["page"]) != 3:
        raise LayoutError("%s:%d: the help chain has three pages, the layout %d" % (path, last, len(layout["page"])))
    for keyword in ("gate",):
        if not layout[keyword]:
            raise LayoutError("%s:%d: the layout has no '%s' entry" % (path, last, keyword))
    for station in layout["station"]:
        if station["slot"] == BLAST_GUN_SLOT and not layout["blast"]:
            raise LayoutError("%s:%d: station %s sells the blast gun (slot %d), and the layout has no 'blast' entry" %
                              (path, station["line"], station["name"], BLAST_GUN_SLOT))
    if not layout["crate"]:
        raise LayoutError("%s:%d: the layout has no crate spot" % (path, last))
    for keyword, (_, once) in ENTRIES.items():
        if once:
            layout[keyword] = layout[keyword][0] if layout[keyword] else None
    return layout


# ---- The level's description. ----

def game_object(identifier, name, components, layer=None, tag=None):
    fields = {"m_Name": name, "m_IsActive": True, "m_Component": components}
    if layer:
        fields["m_Layer"] = layer
    if tag:
        fields["m_Tag"] = tag
    return {"id": identifier, "class": "GameObject", "fields": fields}


def behaviour(identifier, owner, script, **fields):
    body = {"m_GameObject": owner, "m_Enabled": 1, "m_Script": shared(script)}
    body.update(fields)
    return {"id": identifier, "class": "MonoBehaviour", "fields": body}


def trigger_box(identifier, name, position, size, script, **fields):
    """A trigger volume on the ignore-raycast layer with one behaviour."""
    return [
        game_object(identifier, name, [{"first": 4, "second": identifier + "Transform"}, {"first": 65, "second": identifier + "Box"},
                                       {"first": 114, "second": identifier + "Script"}], layer="Ignore Raycast"),
        {"id": identifier + "Transform", "class": "Transform", "fields": {"m_GameObject": identifier, "m_LocalPosition": position}},
        {"id": identifier + "Box", "class": "BoxCollider", "fields": {"m_GameObject": identifier, "m_Size": size, "m_IsTrigger": True}},
        behaviour(identifier + "Script", identifier, script, **fields),
    ]


def sound_object(identifier, name, clip):
    return [
        game_object(identifier, name, [{"first": 4, "second": identifier + "Transform"}, {"first": 82, "second": identifier + "Source"}]),
        {"id": identifier + "Transform", "class": "Transform", "fields": {"m_GameObject": identifier}},
        {"id": identifier + "Source", "class": "AudioSource",
         "fields": {"m_GameObject": identifier, "m_Enabled": 1, "m_PlayOnAwake": False, "m_audioClip": shared(clip)}},
    ]


def hud_objects():
    """The HUD as the arena has it: bars, labels, icons and the credits label under the HUD camera."""
    hud = "Hud/Transform"
    # align: 0 the label's top left at (x, y), 1 its top middle, 2 its top right (the block anchor
    # and the justification share those numbers).
    label = lambda i, name, tag, x, y, text, parent=hud, align=0: {
        "use": "HudLabel", "id": i, "parent": parent, **({"set": {"Text": {"blockAnchor": align, "justify": align}}} if align else {}),
        "with": {"name": name, "tag": tag, "position": vec(x, y, 50 if parent == hud else 0), "text": text}}
    return [
        {"use": "HudCamera", "id": "Hud"},
        {"use": "HudBar", "id": "HealthBar", "parent": hud,
         "with": {"name": "Health Bar", "tag": "HealthBar", "position": vec(-14, 8.8, 50), "height": 0.75, "material": shared("BarMaterial")}},
        {"use": "HudBar", "id": "ArmorBar", "parent": hud,
         "with": {"name": "Armor Bar", "tag": "ArmorBar", "position": vec(-14, 7.9, 50), "height": 0.25, "material": shared("BarMaterial")}},
        # The wave under the credits; the cash centred between MENU and PAUSE (so a pulse grows
        # into neither); the weapons and their ammunition left of the aiming stick, above SWAP.
        label("WaveLabel", "Wave Label", "WaveLabel", -14, 5, ""),
        label("BreakBanner", "Break Banner", "BreakBanner", -3, 4, "Break"),
        label("BreakCountdown", "Break Countdown", "Untagged", 0, -1.2, "", "BreakBanner/Transform"),
        label("ScoreLabel", "Score Label", "ScoreLabel", 7.6, 9.4, "CASH $0", align=1),
        label("AmmoLabel", "Ammo Label", "AmmoLabel", 6.6, -6.4, "", align=2),
        {"use": "HudIcon", "id": "PrimaryIcon", "parent": hud,
         "with": {"name": "Primary Icon", "tag": "PrimaryIcon", "position": vec(5.4, -4.9, 50), "material": shared("IconMaterial")}},
        {"use": "HudIcon", "id": "SecondaryIcon", "parent": hud,
         "with": {"name": "Secondary Icon", "tag": "SecondaryIcon", "position": vec(2.8, -5.2, 50), "material": shared("IconMaterial"),
                  "size": vec(1.8, 1.8, 1)}},
        {"use": "CreditsLabel", "id": "CreditsLabel", "parent": hud, "with": {"position": vec(-14, 6.8, 50)}},
        {"use": "NoticePopup", "id": "Notice", "parent": hud, "with": {"position": vec(0, 2, 40)}},
    ]


def touch_objects(player):
    return [
        {"use": "TouchControls", "id": "Controls"},
        {"use": "ThumbStick", "id": "LeftStick", "parent": "Controls/Transform",
         "with": {"name": "Left Stick", "tag": "LeftStick", "script": "VirtualStickLeft", "position": vec(-170, -90, 10)}},
        {"use": "ThumbStick", "id": "RightStick", "parent": "Controls/Transform",
         "with": {"name": "Right Stick", "tag": "RightStick", "script": "VirtualStickRight", "position": vec(170, -90, 10)}},
        game_object("PlayerSpawn", "Player Spawn", [{"first": 4, "second": "PlayerSpawnTransform"}, {"first": 114, "second": "PlayerSpawner"}]),
        {"id": "PlayerSpawnTransform", "class": "Transform",
         "fields": {"m_GameObject": "PlayerSpawn", "m_LocalPosition": vec(player["x"], 1, player["z"])}},
        behaviour("PlayerSpawner", "PlayerSpawn", "PlayerSpawner", playerPrefab=shared("DepotPlayerPrefab/Player")),
    ]


def trap_objects(trap, index):
    """One trap of its kind, dressed as the arena's of that kind are."""
    kind = trap["kind"]
    ident = kind.capitalize() + "Trap"
    at = vec(trap["x"], 1, trap["z"])
    base = {"material": shared("TrapMaterial"), "switchMaterial": shared("SwitchMaterial"), "position": at}
    part = lambda i, name, x, y, z, material, scale=None: {
        "use": "TrapPart", "id": ident + i, "parent": ident + "/Transform",
        "with": dict({"name": name, "position": vec(x, y, z), "material": shared(material)}, **({"scale": scale} if scale else {}))}
    if kind == "blade":
        base.update(name="Blade Trap", kind=1000, title="Blades")
        parts = [part("PartA", "PartA", -1.5, 0, 0, "TrapBladeMaterial", vec(0.3, 1.4, 3)),
                 part("PartB", "PartB", 1.5, 0, 0, "TrapBladeMaterial", vec(0.3, 1.4, 3))]
    elif kind == "fire":
        base.update(name="Fire Trap", kind=1001, title="Fire", effect=shared("TrapSparks/Burst"))
        parts = [part("Focus", "Focus", 0, -0.6, 0, "TrapActiveMaterial", vec(0.6, 0.6, 0.6))]
        parts += [part("Anchor%d" % (n + 1), "Anchor%d" % (n + 1), x, -0.7, z, "TrapMaterial")
                  for n, (x, z) in enumerate([(-1.8, -1.8), (1.8, -1.8), (1.8, 1.8), (-1.8, 1.8)])]
    elif kind == "spark":
        base.update(name="Spark Trap", kind=1002, title="Sparks", effect=shared("TrapSparks/Burst"))
        parts = [part("Anchor%d" % n, "EffectAnchor", x, -0.7, 0, "ChillTrapMaterial") for n, x in enumerate((-1.2, 1.2))]
    else:
        base.update(name="Turret Trap", kind=1003, title="Turret", duration=90, size=vec(8, 3, 7), active=True, price=5)
        parts = [{"use": "Turret", "id": "Turret", "parent": ident + "/Transform",
                  "with": {"material": shared("TurretMaterial"), "barrelMaterial": shared("GunMaterial")}}]
    # The trap's switch gets a reach of its own (the template's switch has none), out of the aim's
    # raycasts, so the use button can offer it; the switch group selects it once bought.
    switch = ident + "/Switch"
    reach = {"id": ident + "SwitchReach", "class": "BoxCollider",
             "fields": {"m_GameObject": switch, "m_IsTrigger": True, "m_Size": SWITCH_REACH}}
    components = [{"first": 4, "second": "SwitchTransform"}, {"first": 33, "second": "SwitchFilter"},
                  {"first": 23, "second": "SwitchRenderer"}, {"first": 114, "second": "SwitchScript"},
                  {"first": 65, "second": ident + "SwitchReach"}]
    use = {"use": "LevelTrap", "id": ident, "with": base,
           "set": {"Switch": {"m_Layer": "Ignore Raycast", "m_Component": components}}}
    return [use, reach] + parts


def shop_objects(layout):
    """The switch group that sells the level traps' switches (its reach a child of the group, which
    keeps the selector tag the trap switches find it by) and the shop items."""
    objects = []
    group = layout["switches"]
    if group:
        objects.append({"use": "SwitchGroup", "id": "SwitchGroup",
                        "with": {"name": "Trap Switches", "position": vec(group["x"], 0.5, group["z"]),
                                 "title": SWITCH_GROUP_TITLE, "description": SWITCH_GROUP_TEXT, "price": group["price"],
                                 "material": shared("SwitchGroupMaterial"), "leverMaterial": shared("SwitchLeverMaterial"),
                                 "clips": [shared("LeverOnClip"), shared("LeverOffClip")], "sound": shared("SwitchClunkSound"),
                                 "lamp": shared("SwitchLamp")}})
    for item in layout["shop"]:
        kind, title = SHOP_KINDS[item["kind"]]
        name = item["kind"].capitalize() + "Shop"
        objects.append({"use": "ShopItem", "id": name,
                        "with": {"name": item["kind"].capitalize() + " Shop", "position": vec(item["x"], 1, item["z"]),
                                 "title": title, "description": SHOP_ITEM_TEXT, "kind": kind, "price": item["price"],
                                 "material": shared("ShopStandMaterial"), "goodsMaterial": shared(item["kind"].capitalize() + "GoodsMaterial"),
                                 "clips": [shared("ShopShowClip"), shared("ShopSettleClip")], "prefab": shared("SwitchLamp")}})
    return objects


def use_objects(layout):
    """The use button, its sounds and caption, the stations, the gate, the crate and its spots, and
    the lighting (the switcher with the level's lightmaps, the zones' posts, the buzz)."""
    objects = [
        {"use": "HudLabel", "id": "UseCaption",
         "with": {"name": "Use Caption", "tag": "UseCaption", "position": vec(-5, -4.5, 0), "text": ""}},
        {"use": "HudIcon", "id": "UseCaptionMark", "parent": "UseCaption/Transform",
         "with": {"name": "Use Caption Mark", "tag": "Untagged", "position": vec(-1.2, 0.3, 0), "size": vec(0.8, 0.8, 1),
                  "material": shared("UseCashButtonMaterial")}},
        {"use": "HudIcon", "id": "UseButtonIcon",
         "with": {"name": "Use Button", "tag": "UseButton", "position": vec(11, -3, 0), "material": shared("UseCashButtonMaterial")}},
    ]
    # The play driver of headless runs (idle unless TALMAR_PLAY_DRIVE names a drive file).
    objects += [
        game_object("Driver", "Play Driver", [{"first": 4, "second": "DriverTransform"}, {"first": 114, "second": "DriverScript"}]),
        {"id": "DriverTransform", "class": "Transform", "fields": {"m_GameObject": "Driver"}},
        behaviour("DriverScript", "Driver", "PlayDriver"),
    ]
    objects += sound_object("UseSound", "Use Sound", "CrateOpenSound")
    objects += sound_object("FailSound", "Fail Sound", "LightBuzzSound")
    for station in layout["station"]:
        name = station["name"].capitalize()
        objects.append({"use": "WeaponStation", "id": name + "Station",
                        "with": {"name": name + " Station", "position": vec(station["x"], 0.6, station["z"]),
                                 "weaponName": station["name"], "weaponIndex": station["slot"], "cashPrice": station["price"],
                                 "ammoCashPrice": station["ammo"], "material": shared("StationMaterial")}})
    gate = layout["gate"]
    objects.append({"use": "PurchasableGate", "id": "AnnexGate",
                    "with": {"position": vec(gate["x"], 0, gate["z"]), "price": gate["price"],
                             "material": shared("GatePanelMaterial"), "blockerMaterial": shared("GateBlockerMaterial")}})
    objects += [
        game_object("Placer", "Crate Placer", [{"first": 4, "second": "PlacerTransform"}, {"first": 114, "second": "PlacerBehaviour"}],
                    tag="Placer"),
        {"id": "PlacerTransform", "class": "Transform", "fields": {"m_GameObject": "Placer"}},
        behaviour("PlacerBehaviour", "Placer", "RandomPlacer", cratePrefab=shared("CratePrefab/Crate"), firstSpot="Spot.0/Spot"),
        {"use": "CrateSpot", "id": "Spot", "at": [vec(c["x"], 0.5, c["z"]) for c in layout["crate"]],
         "with": {"onMaterial": shared("PadOnMaterial"), "offMaterial": shared("PadOffMaterial")}},
    ]
    presets = {p["name"]: p for p in layout["preset"]}
    ambient = lambda name: colour(presets[name]["ar"], presets[name]["ag"], presets[name]["ab"])
    maps = {"%sLightmap%s" % (name, "2" if slot else ""): shared(lightmap_id(name, slot))
            for name in PRESET_NAMES for slot in (0, 1)}
    objects += [
        behaviour("LightingBehaviour", "Manager/Manager", "LightingSwitcher", soundObject="BuzzSound/Sound",
                  normalAmbient=ambient("normal"), darkAmbient=ambient("dark"), finishedAmbient=ambient("finished"),
                  soundPending=True, flickerDelay=0.28, flickerLit=True, **maps),
        {"id": "Lightmaps", "class": "LightmapSettings",
         "fields": {"m_Lightmaps": [{"m_Lightmap": shared(lightmap_id("normal", slot)), "m_IndirectLightmap": None} for slot in (0, 1)]}},
        {"use": "SoundSource", "id": "BuzzSound", "with": {"name": "Light Buzz", "clips": [shared("LightBuzzSound")]}},
    ]
    for n, area in enumerate(layout["flicker"]):
        # A patch of floor where the lights flicker while the player stands on it.
        ident = "FlickerArea%d" % n
        objects += [
            game_object(ident, "Flicker Area", [{"first": 4, "second": ident + "Transform"}, {"first": 33, "second": ident + "Filter"},
                                                {"first": 23, "second": ident + "Renderer"}, {"first": 65, "second": ident + "Collider"},
                                                {"first": 114, "second": ident + "Trigger"}]),
            {"id": ident + "Transform", "class": "Transform",
             "fields": {"m_GameObject": ident, "m_LocalPosition": vec(area["x"], 0.02, area["z"]),
                        "m_LocalScale": vec(area["width"], 0.04, area["depth"])}},
            {"id": ident + "Filter", "class": "MeshFilter",
             "fields": {"m_GameObject": ident, "m_Mesh": {"file": "library/talmar default resources", "id": "Cube"}}},
            {"id": ident + "Renderer", "class": "MeshRenderer",
             "fields": {"m_GameObject": ident, "m_Materials": [shared("FlickerFloorMaterial")]}},
            {"id": ident + "Collider", "class": "BoxCollider",
             "fields": {"m_GameObject": ident, "m_IsTrigger": True, "m_Size": vec(1, 100, 1)}},
            behaviour(ident + "Trigger", ident, "LightingFlickerTrigger"),
        ]
    for n, zone in enumerate(layout["lighting"]):
        objects.append({"use": "LightingZone", "id": "LightingZone%d" % n,
                        "with": {"position": vec(zone["x"], 0.8, zone["z"]), "material": shared("ZonePostMaterial"),
                                 "effect": shared("ZoneSpark/Burst")}})
    return objects


def floor_objects(layout):
    """The polished floor (on its own layer, which the mirror leaves out) and its planar reflector."""
    floor = layout["floor"]
    return [
        {"use": "GroundPlane", "id": "Ground",
         "with": {"material": shared("DepotFloorMaterial"), "scale": vec(floor["width"] / 10.0, 1, floor["depth"] / 10.0)},
         "set": {"Ground": {"m_Layer": FLOOR_LAYER}}},
        game_object("Reflector", "Floor Reflector", [{"first": 4, "second": "ReflectorTransform"}, {"first": 114, "second": "ReflectorScript"}]),
        {"id": "ReflectorTransform", "class": "Transform", "fields": {"m_GameObject": "Reflector"}},
        behaviour("ReflectorScript", "Reflector", "PlanarReflector", surfaces=["Ground/Transform"],
                  surfaceMaterials=[shared("DepotFloorMaterial")], replacementShader=None, reflectLayers=REFLECT_LAYERS,
                  clearColor=colour(0.03, 0.03, 0.05)),
    ]


def level_description(layout):
    level, camera, help_ = layout["level"], layout["camera"], layout["help"]
    manager_components = [{"first": 4, "second": "Transform"}] + [
        {"first": 114, "second": s} for s in ("Level", "Platform", "Waves", "Waypoints", "Loop/Intermission", "Loop/Help",
                                              "UseButtonBehaviour", "LightingBehaviour")]
    zones = layout["zone"]
    objects = [
        {"id": "RenderSettings", "class": "RenderSettings",
         "fields": {"m_AmbientLight": colour(layout["ambient"]["r"], layout["ambient"]["g"], layout["ambient"]["b"])}},
        {"use": "LevelManager", "id": "Manager", "set": {"Manager": {"m_Component": manager_components}}},
        behaviour("Waves", "Manager/Manager", "WaveSpawner", zones=[z["name"] + "Zone/Zone" for z in zones],
                  enemyPrefabs=[shared("Enemy/Enemy"), shared("SpecialEnemy/Enemy")], **layout["waves"]["settings"]),
        behaviour("Waypoints", "Manager/Manager", "WaypointRegistry"),
        behaviour("UseButtonBehaviour", "Manager/Manager", "UseButton", cashMaterial=shared("UseCashButtonMaterial"),
                  creditsMaterial=shared("UseCreditsButtonMaterial"), useSoundObject="UseSound", failSoundObject="FailSound"),
        {"use": "Sun", "id": "Sun", "with": {"intensity": layout["sun"]["intensity"]}},
    ]
    objects += [{"use": "PointLight", "id": "Lamp%d" % n, "with": {"position": vec(l["x"], l["y"], l["z"])}}
                for n, l in enumerate(layout["lamp"])]
    objects += floor_objects(layout)
    objects += [{"use": "Wall", "id": "Wall%d" % n,
                 "with": {"position": vec(w["x"], WALL_HEIGHT / 2, w["z"]), "scale": vec(w["width"], WALL_HEIGHT, w["depth"]),
                          "material": shared("WallMaterial")}}
                for n, w in enumerate(layout["wall"])]
    objects.append({"use": "CameraRig", "id": "CameraRig",
                    "with": {"position": vec(layout["player"]["x"], camera["height"], layout["player"]["z"] + camera["back"]),
                             "offset": vec(0, 0, camera["back"])}})
    for zone in zones:
        objects.append({"use": "BarricadedSpawnZone" if zone["kind"] == "barricaded" else "SpawnZone", "id": zone["name"] + "Zone",
                        "with": {"name": zone["name"] + " Zone", "position": vec(zone["x"], 1, zone["z"]),
                                 "size": vec(zone["width"], 4, zone["depth"]),
                                 "pointA": vec(zone["ax"], 1, zone["az"]), "pointB": vec(zone["bx"], 1, zone["bz"])}})
    objects.append({"use": "WaypointMarker", "id": "Waypoint", "at": [vec(w["x"], 1, w["z"]) for w in layout["waypoint"]]})
    objects += touch_objects(layout["player"])
    objects += hud_objects()
    pages = [shared("HelpPage%02d" % i) for i in range(HELP_PAGE_COUNT)]
    for n in range(len(layout["page"])):
        pages[HELP_FIRST_IMAGE + n] = shared(help_page_id(n))
    objects.append({"use": "LevelLoop", "id": "Loop", "with": {"manager": "Manager/Manager"},
                    "set": {"Help": {"pageTextures": pages}}})
    objects += trigger_box("HelpTrigger", "Help Trigger", vec(help_["x"], 1, help_["z"]), vec(help_["width"], 3, help_["depth"]),
                           "HelpTrigger", triggerTag="Player", helpPage=HELP_PAGE)
    for n, trap in enumerate(layout["trap"]):
        objects += trap_objects(trap, n)
    objects += use_objects(layout)
    objects += shop_objects(layout)
    objects.append({"use": "PluginManager", "id": "AdManager", "with": {"name": "AdManager", "script": "AdManager"}})
    objects.append({"use": "ResultsPanel", "id": "Results"})
    # The level's copy of the progress store hands the HUD's credits label to the kept store and
    # goes (or is the store itself, in a run started at this level).
    objects.append({"use": "ProgressStore", "id": "Progress", "with": {"creditsLabel": "CreditsLabel/Label"}})
    templates = ["Prefabs/%s.json" % t for t in (
        "Sun", "GroundPlane", "Wall", "PointLight", "CameraRig", "LevelManager", "HudCamera", "HudLabel", "HudBar", "HudIcon",
        "PluginManager", "SpawnPoint", "SpawnZone", "Barricade", "BarricadedSpawnPoint", "BarricadedSpawnZone", "WaypointMarker",
        "TouchControls", "ThumbStick", "LevelLoop", "HudCover", "KitButton", "KitBatchedButton", "KitSpriteBatch",
        "RepairHintSprite", "CreditsLabel", "NoticePopup", "SoundSource",
        "LevelTrap", "TrapPart", "Turret", "UseProp", "WeaponStation", "PurchasableGate", "CrateSpot", "LightingZone", "Burst", "SwitchGroup", "ShopItem",
        "KitTextField", "ResultsPanel", "UnlockableItem", "ProgressStore")]
    return {"file": level["file"], "templates": templates, "objects": objects}


# ---- The level's shared assets. ----

def lightmap_id(preset, slot):
    return "DepotLightmap%s%d" % (preset.capitalize(), slot)


def help_page_id(index):
    return "DepotHelpPage%d" % index


def assets_description(layout):
    texture = lambda i, path: {"id": i, "class": "Texture2D", "import": {"importer": "texture", "path": path}}
    objects = [texture(lightmap_id(p, s), "Textures/Depot/lightmap-%s-%d.png" % (p, s)) for p in PRESET_NAMES for s in (0, 1)]
    objects += [texture(help_page_id(n), "Textures/Depot/help-%d.png" % n) for n in range(len(layout["page"]))]
    objects += [
        {"id": "DepotFloorShader", "class": "Shader", "import": {"importer": "shader", "path": "Shaders/PolishedFloor.shader"}},
        {"id": "DepotFloorMaterial", "class": "Material",
         "fields": {"m_Name": "Depot Floor", "m_Shader": "DepotFloorShader",
                    "m_SavedProperties": {
                        "m_TexEnvs": [{"first": {"name": "_MainTex"},
                                       "second": {"m_Texture": "GroundTexture", "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}],
                        "m_Floats": [{"first": {"name": "_Tiling"}, "second": 8},
                                     {"first": {"name": "_Reflectivity"}, "second": 0.45}],
                        "m_Colors": [{"first": {"name": "_Color"}, "second": colour(0.5, 0.53, 0.58)}]}}},
    ]
    objects += blast_gun_assets(layout)
    return {"addTo": SHARED, "templates": ["Prefabs/%s.json" % t for t in ("Projectile", "SoundSource", "Weapon", "PlayerModel", "Player")],
            "objects": objects}


def blast_gun_assets(layout):
    """Depot's blast gun and the player who can hold it: a blast zone (a trigger sphere with a
    BlastVolume that splits its damage among the enemies inside), a shot that carries it
    (ProjectileC), the gun that fires it, and a copy of the player prefab whose weapon slot 2 holds
    the gun (the arena's player, and so its crate's draws, stay as they are)."""
    blast = layout["blast"]
    if not blast:
        return [{"use": "Player", "id": "DepotPlayerPrefab", "with": PLAYER_WITH}]
    prefabs = [shared(p) if p else None for p in PLAYER_WEAPONS]
    icons = [shared(i) if i else None for i in PLAYER_ICONS]
    prefabs[BLAST_GUN_SLOT], icons[BLAST_GUN_SLOT] = shared("BlastGun/Weapon"), shared("FuelIcon")
    return [
        {"id": "BlastZone", "class": "GameObject",
         "fields": {"m_Name": "Blast Zone", "m_Layer": "Ignore Raycast", "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": "BlastZoneTransform"}, {"first": 135, "second": "BlastZoneSphere"},
                                    {"first": 114, "second": "BlastZoneVolume"}]}},
        {"id": "BlastZoneTransform", "class": "Transform", "fields": {"m_GameObject": "BlastZone", "m_LocalPosition": vec(0, -1000, 0)}},
        {"id": "BlastZoneSphere", "class": "SphereCollider",
         "fields": {"m_GameObject": "BlastZone", "m_Radius": blast["radius"], "m_IsTrigger": True}},
        {"id": "BlastZoneVolume", "class": "MonoBehaviour",
         "fields": {"m_GameObject": "BlastZone", "m_Enabled": 1, "m_Script": "BlastVolume", "blastDamage": blast["damage"]}},
        {"use": "Projectile", "id": "BlastShot",
         "with": {"name": "Blast Shot", "material": "ShotMaterial", "impact": "ShotImpact/Burst", "damage": blast["shot"],
                  "clipSize": 6, "maxReserve": 60, "reloadTime": 3},
         "set": {"Transform": {"m_LocalPosition": vec(0, -1000, 0), "m_LocalScale": vec(0.3, 0.3, 0.3)},
                 "Flight": {"m_Script": "ProjectileC", "blastPrefab": "BlastZone"}}},
        {"use": "Weapon", "id": "BlastGun",
         "with": {"name": "Blast Gun", "material": "GunMaterial", "projectile": "BlastShot/Shot", "reserve": 60, "rounds": 6,
                  "length": vec(1.3, 1.3, 0.8)}},
        {"use": "Player", "id": "DepotPlayerPrefab", "with": PLAYER_WITH,
         "set": {"Controller": {"weaponPrefabs": prefabs, "weaponIcons": icons}}},
    ]


# The player prefab's settings and weapons as the shared player has them (GameData/touchAssets.json,
# Prefabs/Player.json); Depot's copy adds the blast gun.
PLAYER_WITH = {"position": vec(0, -50, 0), "orbiter": None, "suit": "SuitMaterial", "skin": "SkinMaterial"}
PLAYER_WEAPONS = ["Pistol/Weapon", "Rifle/Weapon"] + [None] * 8 + ["Flamer/Weapon", None, "LauncherA/Weapon", "LauncherB/Weapon"]
PLAYER_ICONS = ["PistolIcon", "RifleIcon"] + [None] * 8 + ["FuelIcon", None, "TrapLauncherIcon", "TrapLauncherIcon"]


def description_text(description):
    """A description one object a line (the form the content tools write)."""
    head = ['{ "file": %s,' % json.dumps(description["file"])] if "file" in description else \
        ['{ "addTo": %s,' % json.dumps(description["addTo"])]
    if "templates" in description:
        head.append('  "templates": %s,' % json.dumps(description["templates"]))
    objects = description["objects"]
    body = ["    " + json.dumps(o) + ("," if i + 1 < len(objects) else "") for i, o in enumerate(objects)]
    return "\n".join(head + ['  "objects": ['] + body + ["  ] }"]) + "\n"


# ---- Writing. ----

def write_atomically(path, write):
    """Calls write(temporary path) for a file beside path, then renames it over path; on a failure
    the temporary file goes and path is left as it was."""
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    os.close(handle)
    try:
        write(temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def write_text(path, text):
    def write(temporary):
        with open(temporary, "w", encoding="utf-8") as f:
            f.write(text)
    write_atomically(path, write)


def write_pictures(layout, out):
    """The lightmaps and help pages, each drawn into a temporary folder first and renamed into place."""
    folder = os.path.join(out, "Textures", "Depot")
    os.makedirs(folder, exist_ok=True)
    staging = tempfile.mkdtemp(prefix=".depot-", dir=folder)
    try:
        presets = {p["name"]: ((p["r"], p["g"], p["b"]), p["pool"], p["base"]) for p in layout["preset"]}
        _use.write_lightmaps("lightmap", presets, textures=staging)
        _loop.write_text_pages("help", [(p["text"][0], p["text"][1:]) for p in layout["page"]], folder=staging)
        for name in sorted(os.listdir(staging)):
            os.replace(os.path.join(staging, name), os.path.join(folder, name))
    finally:
        for name in os.listdir(staging):
            os.unlink(os.path.join(staging, name))
        os.rmdir(staging)


_use = load_tool("use_content", "make-use-content.py")
_loop = load_tool("level_loop_content", "make-level-loop-content.py")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Makes the Depot level from its layout.")
    parser.add_argument("--layout", default=LAYOUT)
    parser.add_argument("--out", default=DATA, help="the game data folder written (default GameData)")
    parser.add_argument("--check", action="store_true", help="write nothing; fail when a committed description is out of date")
    args = parser.parse_args(argv)
    try:
        layout = read_layout(args.layout)
    except LayoutError as error:
        print(error, file=sys.stderr)
        return 1
    outputs = {os.path.join(args.out, "Depot.json"): description_text(level_description(layout)),
               os.path.join(args.out, "depotAssets.json"): description_text(assets_description(layout))}
    if args.check:
        for path, text in outputs.items():
            try:
                with open(path, encoding="utf-8") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                print("%s: out of date with %s; run GameData/Tools/make-depot-level.py" % (path, args.layout), file=sys.stderr)
                return 1
        return 0
    write_pictures(layout, args.out)
    for path, text in outputs.items():
        write_text(path, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
