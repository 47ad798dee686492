#!/usr/bin/env python3
"""Makes the arena's defences' generated content (committed beside the descriptions): the sounds of
the barricades, the placed and level traps, the fuel weapon and the turret (GameData/Sounds), the
trap launcher's and the fuel weapon's icons (GameData/Textures), the special enemy's model
(Prefabs/SpecialEnemyModel.json: the enemy's figure whose three standard deaths are replaced by its
own three) and actor (Prefabs/SpecialEnemyActor.json: the enemy with the special controller and an
attack zone), the trap's model with its two spinning clips (Prefabs/TrapModel.json), and the
shared assets' part of the defences (defenceAssets.json: clips, icons, tinted materials and the
prefabs of the barricades, placed traps, trap launchers, fuel weapon, turret parts and special
enemy, from the templates of Prefabs/).

Run from anywhere: python3 GameData/Tools/make-defence-content.py
"""
import copy
import json
import math
import os

from content_kit import write_json, write_png
from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "Prefabs")
TEXTURES = os.path.join(HERE, "..", "Textures")

_sounds = load_tool("combat_sounds", "make-combat-sounds.py")
_textures = load_tool("game_textures", "make-game-textures.py")
render, write, decay = _sounds.render, _sounds.write, _sounds.decay

SOUNDS = {
    # Hammer blows on wood, looping while a player repairs.
    "barricade-work": (0.6, lambda t: 180, lambda t: 0.7,
                       lambda t: max(0.0, 1 - (t % 0.3) / 0.08), 11),
    # Two rising notes when a repair is done.
    "barricade-done": (0.4, lambda t: 520 if t < 0.2 else 780, lambda t: 0.05, decay(0.4, 0.01), 12),
    # Splintering wood.
    "barricade-break": (0.5, lambda t: 90 - 60 * t, lambda t: 0.8, decay(0.5, 0.005), 13),
    # A steady electric hum; the trap raises its pitch as it charges.
    "trap-hum": (0.5, lambda t: 110, lambda t: 0.15, lambda t: 0.5, 14),
    # A metal click as a trap arms.
    "trap-click": (0.12, lambda t: 2400, lambda t: 0.5, decay(0.12, 0.002), 15),
    # The fuel weapon's roar while it runs.
    "fuel-loop": (0.8, lambda t: 60 + 10 * math.sin(t * 40), lambda t: 0.9, lambda t: 0.6, 16),
    # The turret's short bark.
    "turret-shot": (0.12, lambda t: 220, lambda t: 0.75, decay(0.12, 0.002), 17),
}


def launcher_icon(x, y):
    """A round trap seen from above: a dark disc with a red ring and four teeth."""
    cx, cy = x - 31.5, y - 31.5
    r = (cx * cx + cy * cy) ** 0.5
    if 20 < r < 26:
        return (200, 40, 30)
    if r <= 20:
        tooth = abs(cx) < 3 or abs(cy) < 3
        return (220, 220, 210) if tooth and r > 8 else (60, 60, 64)
    return (30, 30, 34)


def fuel_icon(x, y):
    """A fuel can with a flame above it."""
    if 14 < x < 42 and 26 < y < 58:
        return (170, 30, 20) if not (18 < x < 38 and 40 < y < 44) else (230, 200, 60)
    fx, fy = x - 44, y - 16
    if fx * fx * 2 + fy * fy < 120:
        return (250, 170 if fy < 0 else 120, 40)
    return (30, 30, 34)


def special_enemy_model():
    """The enemy's figure under its own template name, its three standard deaths renamed as the
    special ones so that only those three play when it dies."""
    model = json.load(open(os.path.join(PREFABS, "EnemyModel.json"), encoding="utf-8"))
    model["template"] = "SpecialEnemyModel"
    renames = {"death": "specialDeathA", "deathImpaled": "specialDeathB", "deathPinned": "specialDeathC"}
    for entry in model["objects"]:
        fields = entry.get("fields", {})
        if entry.get("class") == "AnimationClip" and fields.get("m_Name") in renames:
            new_name = renames[fields["m_Name"]]
            entry["id"] = "Clip-" + new_name
            fields["m_Name"] = new_name
            # A special death holds its last pose while the corpse timer runs.
            fields["m_WrapMode"] = 8
    for entry in model["objects"]:
        if entry.get("class") == "Animation":
            entry["fields"]["m_Animations"] = ["Clip-" + renames.get(c[5:], c[5:]) for c in entry["fields"]["m_Animations"]]
    return model


def quaternion_y(degrees):
    a = math.radians(degrees) / 2
    return {"x": 0.0, "y": round(math.sin(a), 6), "z": 0.0, "w": round(math.cos(a), 6)}


def spin_clip(clip_id, name, seconds, turns):
    keys = [{"time": round(seconds * i / 4, 4), "value": quaternion_y(360.0 * turns * i / 4)} for i in range(5)]
    return {"id": "Clip-" + clip_id, "class": "AnimationClip",
            "fields": {"m_Name": name, "m_SampleRate": 30, "m_WrapMode": 2,
                       "m_RotationCurves": [{"path": "Blades", "curve": {"m_Curve": keys, "m_PreInfinity": 1, "m_PostInfinity": 1}}]}}


def trap_model():
    """A flat base with a blade that turns slowly in its calm clip and fast in its busy clip (named
    by the user: the placed trap's idle and armed, the fuel weapon's idle and attack)."""
    cube = {"file": "library/talmar default resources", "id": "Cube"}
    return {
        "template": "TrapModel",
        "parameters": {"material": {}, "bladeMaterial": {}, "calmClip": {"default": "idle"}, "busyClip": {"default": "armed"},
                       "scale": {"default": {"x": 1.6, "y": 0.15, "z": 1.6}}},
        "root": "Model",
        "objects": [
            {"id": "Model", "class": "GameObject",
             "fields": {"m_Name": "Trap Model", "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 33, "second": "Filter"},
                                        {"first": 23, "second": "Renderer"}, {"first": 111, "second": "Animation"}]}},
            {"id": "Transform", "class": "Transform",
             "fields": {"m_GameObject": "Model", "m_LocalPosition": {"x": 0, "y": -0.9, "z": 0},
                        "m_LocalScale": "$scale", "m_Children": ["BladesTransform"]}},
            {"id": "Filter", "class": "MeshFilter", "fields": {"m_GameObject": "Model", "m_Mesh": cube}},
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Model", "m_Materials": ["$material"]}},
            {"id": "Animation", "class": "Animation",
             "fields": {"m_GameObject": "Model", "m_Enabled": 1, "m_Animation": "Clip-calm",
                        "m_Animations": ["Clip-calm", "Clip-busy"], "m_WrapMode": 2, "m_PlayAutomatically": True,
                        "m_AnimatePhysics": False, "m_CullingType": 0}},
            spin_clip("calm", "$calmClip", 4.0, 1),
            spin_clip("busy", "$busyClip", 0.8, 1),
            {"id": "Blades", "class": "GameObject",
             "fields": {"m_Name": "Blades", "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "BladesTransform"}, {"first": 33, "second": "BladesFilter"},
                                        {"first": 23, "second": "BladesRenderer"}]}},
            {"id": "BladesTransform", "class": "Transform",
             "fields": {"m_GameObject": "Blades", "m_Father": "Transform", "m_LocalPosition": {"x": 0, "y": 1.5, "z": 0},
                        "m_LocalScale": {"x": 1.1, "y": 1.5, "z": 0.12}}},
            {"id": "BladesFilter", "class": "MeshFilter", "fields": {"m_GameObject": "Blades", "m_Mesh": cube}},
            {"id": "BladesRenderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Blades", "m_Materials": ["$bladeMaterial"]}},
        ],
    }


def special_enemy_actor():
    """The enemy's template with the special controller and model, and an attack zone in front."""
    actor = json.load(open(os.path.join(PREFABS, "EnemyActor.json"), encoding="utf-8"))
    actor["template"] = "SpecialEnemyActor"
    for entry in actor["objects"]:
        if entry.get("id") == "Actor":
            entry["fields"]["m_Script"] = "SpecialActorController"
            # It strikes from its attack zone, before it touches the player: lighter blows.
            entry["fields"]["attackDamage"] = 5
        if entry.get("use") == "EnemyModel":
            entry["use"] = "SpecialEnemyModel"
        if entry.get("id") == "Transform":
            entry["fields"]["m_Children"] = ["ZoneTransform"]
    actor["objects"] += [
        {"id": "Zone", "class": "GameObject",
         "fields": {"m_Name": "Attack Zone", "m_Layer": "Attack Zones", "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": "ZoneTransform"}, {"first": 135, "second": "ZoneTrigger"},
                                    {"first": 54, "second": "ZoneBody"}, {"first": 114, "second": "ZoneScript"}]}},
        {"id": "ZoneTransform", "class": "Transform",
         "fields": {"m_GameObject": "Zone", "m_Father": "Transform", "m_LocalPosition": {"x": 0, "y": 0, "z": 1.2}}},
        {"id": "ZoneTrigger", "class": "SphereCollider", "fields": {"m_GameObject": "Zone", "m_Radius": 1.0, "m_IsTrigger": True}},
        {"id": "ZoneBody", "class": "Rigidbody",
         "fields": {"m_GameObject": "Zone", "m_Mass": 1, "m_UseGravity": False, "m_IsKinematic": True}},
        {"id": "ZoneScript", "class": "MonoBehaviour",
         "fields": {"m_GameObject": "Zone", "m_Enabled": 1, "m_Script": "EnemyAttackZone", "actorObject": "Enemy"}},
    ]
    return actor


# (id, name, texture, tint) of the defences' materials, all on the default diffuse shader.
MATERIALS = [
    ("BarricadeMaterial", "Barricade", "WallTexture", (0.62, 0.45, 0.28)),
    ("BrokenBarricadeMaterial", "Broken Barricade", "WallTexture", (0.35, 0.25, 0.16)),
    ("TrapMaterial", "Trap", "WhiteTexture", (0.3, 0.3, 0.34)),
    ("TrapBladeMaterial", "Trap Blade", "WhiteTexture", (0.8, 0.82, 0.85)),
    ("TrapIdleMaterial", "Trap Idle", "WhiteTexture", (0.2, 0.8, 0.3)),
    ("TrapActiveMaterial", "Trap Active", "WhiteTexture", (0.95, 0.15, 0.1)),
    ("ChillTrapMaterial", "Chill Trap", "WhiteTexture", (0.25, 0.45, 0.7)),
    ("SwitchMaterial", "Trap Switch", "WhiteTexture", (0.95, 0.8, 0.2)),
    ("TurretMaterial", "Turret", "WhiteTexture", (0.4, 0.42, 0.38)),
]

# (clip id, sound file) of the defences' sounds.
CLIPS = [("BarricadeWorkClip", "barricade-work"), ("BarricadeDoneClip", "barricade-done"),
         ("BarricadeBreakClip", "barricade-break"), ("TrapHumClip", "trap-hum"), ("TrapClickClip", "trap-click"),
         ("FuelLoopClip", "fuel-loop"), ("TurretShotClip", "turret-shot")]

# (prefab id, clip, loops) of the sound objects the defences copy.
SOUND_PREFABS = [("BarricadeWork", "BarricadeWorkClip", True), ("TrapHumSound", "TrapHumClip", True),
                 ("TrapClickSound", "TrapClickClip", False), ("FuelStartSound", "TrapClickClip", False),
                 ("FuelLoopSound", "FuelLoopClip", True)]

HIDDEN = {"Transform": {"m_LocalPosition": {"x": 0, "y": -1000, "z": 0}}}


def material(entry):
    id_, name, texture, (r, g, b) = entry
    texture_env = {"first": {"name": "_MainTex"},
                   "second": {"m_Texture": texture, "m_Scale": {"x": 1, "y": 1}, "m_Offset": {"x": 0, "y": 0}}}
    return {"id": id_, "class": "Material",
            "fields": {"m_Name": name, "m_Shader": {"file": "library/talmar default resources", "id": "DiffuseShader"},
                       "m_SavedProperties": {"m_TexEnvs": [texture_env], "m_Floats": [],
                                             "m_Colors": [{"first": {"name": "_Color"}, "second": {"r": r, "g": g, "b": b, "a": 1}}]}}}


def timed_object(id_, components, lifetime):
    """A prefab of a cube (a shell) or a one-shot sound that removes itself after its lifetime."""
    parts = [{"first": 4, "second": id_ + "Transform"}]
    objects = [{"id": id_ + "Transform", "class": "Transform", "fields": {"m_GameObject": id_}}]
    for kind, class_id, fields in components:
        parts.append({"first": kind, "second": id_ + class_id})
        objects.append({"id": id_ + class_id, "class": class_id, "fields": dict(fields, m_GameObject=id_)})
    parts.append({"first": 114, "second": id_ + "Timer"})
    objects.append({"id": id_ + "Timer", "class": "MonoBehaviour",
                    "fields": {"m_GameObject": id_, "m_Enabled": 1, "m_Script": "SelfDestructTimer", "lifetime": lifetime}})
    return [{"id": id_, "class": "GameObject", "fields": {"m_Name": id_, "m_IsActive": True, "m_Component": parts}}] + objects


def defence_assets():
    cube = {"file": "library/talmar default resources", "id": "Cube"}
    objects = [{"id": id_, "class": "AudioClip", "import": {"importer": "audio", "path": "Sounds/%s.wav" % name}}
               for id_, name in CLIPS]
    objects += [{"id": "TrapLauncherIcon", "class": "Texture2D", "import": {"importer": "texture", "path": "Textures/icon-trap-launcher.png"}},
                {"id": "FuelIcon", "class": "Texture2D", "import": {"importer": "texture", "path": "Textures/icon-fuel.png"}}]
    objects += [material(m) for m in MATERIALS]
    objects += [{"use": "SoundSource", "id": id_, "with": {"name": id_, "clips": [clip]},
                 "set": {"Source": {"m_audioClip": clip, "Loop": loops}}} for id_, clip, loops in SOUND_PREFABS]
    objects += timed_object("TurretBang", [(82, "AudioSource", {"m_Enabled": 1, "m_PlayOnAwake": True, "m_audioClip": "TurretShotClip"})], 0.5)
    shell = timed_object("TurretShell", [(33, "MeshFilter", {"m_Mesh": cube}),
                                         (23, "MeshRenderer", {"m_Materials": ["GunMaterial"]})], 1.5)
    shell[1]["fields"]["m_LocalScale"] = {"x": 0.08, "y": 0.08, "z": 0.2}
    objects += shell
    objects += [
        {"use": "Burst", "id": "TrapSparks", "set": HIDDEN,
         "with": {"name": "Trap Sparks", "material": "SparkMaterial", "script": "EmitterWithSoundTimed", "emit": False,
                  "oneShot": False, "size": 0.2, "energy": 0.3, "count": 20}},
        {"use": "Burst", "id": "TurretFlash", "set": HIDDEN,
         "with": {"name": "Turret Flash", "material": "SparkMaterial", "script": "EmitterWithSound", "size": 0.3,
                  "energy": 0.06, "count": 10, "velocity": {"x": 0, "y": 0, "z": 0}}},
        {"use": "Projectile", "id": "TurretShot", "set": HIDDEN,
         "with": {"name": "Turret Shot", "material": "ShotMaterial", "impact": "ShotImpact/Burst", "damage": 16}},
        {"use": "Barricade", "id": "BarricadeIntact",
         "with": {"name": "Barricade", "script": "Barricade", "swapPrefab": "BarricadeBroken/Root", "material": "BarricadeMaterial",
                  "workSound": "BarricadeWork/Sound", "doneClip": "BarricadeDoneClip", "breakClip": "BarricadeBreakClip"}},
        {"use": "Barricade", "id": "BarricadeBroken",
         "with": {"name": "Broken Barricade", "script": "Barricade", "broken": True, "swapPrefab": "BarricadeIntact/Root",
                  "replacement": "BarricadeIntact/Root", "material": "BrokenBarricadeMaterial",
                  "planks": {"x": 4, "y": 0.6, "z": 0.4}, "workSound": "BarricadeWork/Sound",
                  "doneClip": "BarricadeDoneClip", "breakClip": "BarricadeBreakClip"}},
    ]
    for id_, kind, tint in (("TrapA", 12, "TrapMaterial"), ("TrapB", 13, "ChillTrapMaterial")):
        objects.append({"use": "PlacedTrap", "id": id_,
                        "with": {"name": "Placed Trap", "kind": kind, "material": tint, "bladeMaterial": "TrapBladeMaterial",
                                 "idleMaterial": "TrapIdleMaterial", "activeMaterial": "TrapActiveMaterial",
                                 "effect": "TrapSparks/Burst"}})
        objects.append({"use": "TrapLauncherWeapon", "id": "Launcher" + id_[-1],
                        "with": {"name": "Trap Launcher", "trap": id_ + "/Trap", "material": tint}})
    objects += [
        {"use": "FuelWeapon", "id": "Flamer",
         "with": {"name": "Flamer", "material": "GunMaterial", "bladeMaterial": "SparkMaterial", "effect": "TrapSparks/Burst"}},
        {"use": "SpecialEnemyActor", "id": "SpecialEnemy", "with": {"name": "Special Enemy"}},
    ]
    templates = ["Prefabs/SoundSource.json", "Prefabs/Burst.json", "Prefabs/Projectile.json", "Prefabs/Barricade.json",
                 "Prefabs/TrapModel.json", "Prefabs/PlacedTrap.json", "Prefabs/TrapLauncherWeapon.json",
                 "Prefabs/FuelWeapon.json", "Prefabs/EnemyModel.json", "Prefabs/SpecialEnemyModel.json",
                 "Prefabs/SpecialEnemyActor.json"]
    return {"addTo": "sharedassets0.assets", "templates": templates, "objects": objects}


def write_description(path, description):
    """A description with one object a line."""
    lines = ['{ "addTo": %s,' % json.dumps(description["addTo"]), '  "templates": %s,' % json.dumps(description["templates"]),
             '  "objects": [']
    lines += ["    " + json.dumps(o) + ("," if i + 1 < len(description["objects"]) else "") for i, o in enumerate(description["objects"])]
    lines += ["  ] }"]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    for name, (seconds, tone, noise, envelope, seed) in SOUNDS.items():
        write(name, render(seconds, tone, noise, envelope, seed))
    write_png(os.path.join(TEXTURES, "icon-trap-launcher.png"), 64, 64, launcher_icon)
    write_png(os.path.join(TEXTURES, "icon-fuel.png"), 64, 64, fuel_icon)
    write_json(os.path.join(PREFABS, "SpecialEnemyModel.json"), special_enemy_model())
    write_json(os.path.join(PREFABS, "TrapModel.json"), trap_model())
    write_json(os.path.join(PREFABS, "SpecialEnemyActor.json"), special_enemy_actor())
    write_description(os.path.join(HERE, "..", "defenceAssets.json"), defence_assets())


if __name__ == "__main__":
    main()
