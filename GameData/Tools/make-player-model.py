#!/usr/bin/env python3
"""Writes the player character's template (GameData/Prefabs/PlayerModel.json): a jointed figure of
the meshes in GameData/Meshes (torso, head, two arms, two legs, each hung from its joint) and the
Animation that drives its joints, with every clip the player controller plays.

A clip is a few poses (joint angles) at key times; every clip sets all six joints, so a cross-fade
between any two ends in a whole pose. Run after changing a pose: python3 GameData/Tools/make-player-model.py
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "Prefabs", "PlayerModel.json")

# name, parent joint (None: the model root), joint position, mesh, mesh offset below the joint, material
JOINTS = [
    ("Torso", None, (0, 0.05, 0), "TorsoMesh", (0, 0.31, 0), "$suit"),
    ("Head", "Torso", (0, 0.64, 0), "HeadMesh", (0, 0.17, 0), "$skin"),
    ("ArmL", "Torso", (-0.34, 0.56, 0), "ArmMesh", (0, -0.28, 0), "$skin"),
    ("ArmR", "Torso", (0.34, 0.56, 0), "ArmMesh", (0, -0.28, 0), "$skin"),
    ("LegL", None, (-0.13, 0.02, 0), "LegMesh", (0, -0.48, 0), "$suit"),
    ("LegR", None, (0.13, 0.02, 0), "LegMesh", (0, -0.48, 0), "$suit"),
]


def path_of(joint):
    parents = {name: parent for name, parent, *_ in JOINTS}
    parts = [joint]
    while parents[parts[0]] is not None:
        parts.insert(0, parents[parts[0]])
    return "/".join(parts)


def rotation(x=0.0, z=0.0):
    """A joint turn: x degrees about the joint's x axis (positive swings a limb backward, tips the
    torso forward), then z degrees about z (positive lifts a limb to the figure's left)."""
    ax, az = math.radians(x) / 2, math.radians(z) / 2
    qx = (math.sin(ax), 0.0, 0.0, math.cos(ax))
    qz = (0.0, 0.0, math.sin(az), math.cos(az))
    # qz * qx
    x1, y1, z1, w1 = qz
    x2, y2, z2, w2 = qx
    q = (w1 * x2 + x1 * w2 + y1 * z2 - z1 * y2,
         w1 * y2 - x1 * z2 + y1 * w2 + z1 * x2,
         w1 * z2 + x1 * y2 - y1 * x2 + z1 * w2,
         w1 * w2 - x1 * x2 - y1 * y2 - z1 * z2)
    return {k: round(v, 6) for k, v in zip("xyzw", q)}


REST = {"Torso": (0, 0), "Head": (0, 0), "ArmL": (0, 0), "ArmR": (0, 0), "LegL": (0, 0), "LegR": (0, 0)}
# Both hands forward on the gun.
ARMED = {"ArmL": (-70, -12), "ArmR": (-80, 8)}


def pose(**joints):
    p = dict(REST)
    p.update(joints)
    return p


def armed(p):
    q = dict(p)
    q.update(ARMED)
    return q


def gait(period, stride, arms, lean, axis="x", armed_hands=False):
    """A loop of two steps: the legs swing against each other (about x for running, about z for a
    side step), the arms against the legs unless they hold the gun."""
    def at(phase):
        s = math.sin(phase * 2 * math.pi)
        leg = stride * s
        if axis == "x":
            legs = {"LegL": (leg, 0), "LegR": (-leg, 0)}
        else:
            legs = {"LegL": (0, abs(leg)), "LegR": (0, -abs(leg))}
        p = pose(Torso=(lean, 0), **legs)
        if armed_hands:
            p = armed(p)
            p["ArmL"] = (p["ArmL"][0] + 3 * s, p["ArmL"][1])
            p["ArmR"] = (p["ArmR"][0] + 3 * s, p["ArmR"][1])
        else:
            p["ArmL"] = (-arms * s, 4)
            p["ArmR"] = (arms * s, -4)
        return p
    return [(period * i / 4, at(i / 4)) for i in range(5)]


def idle(hands):
    keys = [(0.0, pose(Torso=(0, 0), ArmL=(0, 4), ArmR=(0, -4))),
            (1.0, pose(Torso=(3, 0), Head=(-3, 0), ArmL=(2, 6), ArmR=(2, -6))),
            (2.0, pose(Torso=(0, 0), ArmL=(0, 4), ArmR=(0, -4)))]
    return [(t, armed(p)) if hands else (t, p) for t, p in keys]


CLIPS = {}
for prefix, hands in (("plain_", False), ("armed_", True)):
    CLIPS[prefix + "idle"] = (2, idle(hands), None)
    CLIPS[prefix + "run"] = (2, gait(0.6, 38, 32, 10, armed_hands=hands), None)
    CLIPS[prefix + "runBack"] = (2, gait(0.7, 26, 20, -5, armed_hands=hands), None)
    CLIPS[prefix + "strafeLeft"] = (2, gait(0.6, 22, 10, 0, axis="z", armed_hands=hands), None)
    CLIPS[prefix + "strafeRight"] = (2, [(t, {k: (v[0], -v[1]) for k, v in p.items()})
                                         for t, p in gait(0.6, 22, 10, 0, axis="z", armed_hands=hands)], None)
# The recoil of a shot, once.
CLIPS["fire"] = (1, [(0.0, armed(pose())), (0.06, pose(Torso=(-4, 0), ArmL=(-58, -12), ArmR=(-66, 8))),
                     (0.25, armed(pose()))], None)
# Falls backward and stays down: the whole figure turns about the hips and sinks to the floor.
CLIPS["death"] = (8, [(0.0, pose()), (0.35, pose(Torso=(-20, 0), ArmL=(-40, 30), ArmR=(-40, -30))),
                      (0.7, pose(Torso=(-10, 0), ArmL=(-150, 40), ArmR=(-150, -40), LegL=(-20, 0), LegR=(-10, 0)))],
                  [(0.0, 0.0, 0.0), (0.35, -20.0, -0.3), (0.7, -90.0, -0.8)])


def curve(keys, value, loop):
    mode = 1 if loop else 2
    return {"m_Curve": [{"time": round(t, 4), "value": value(v)} for t, v in keys],
            "m_PreInfinity": mode, "m_PostInfinity": mode}


def clip_object(name, wrap, keys, fall):
    loop = wrap == 2
    rotations = [{"path": path_of(j), "curve": curve(keys, lambda p, j=j: rotation(*p[j]), loop)} for j, *_ in JOINTS]
    positions = []
    if fall:
        rotations.append({"path": "", "curve": curve([(t, a) for t, a, _ in fall], lambda a: rotation(a), False)})
        positions.append({"path": "", "curve": curve([(t, y) for t, _, y in fall],
                                                     lambda y: {"x": 0, "y": y, "z": 0}, False)})
    fields = {"m_Name": name, "m_SampleRate": 30, "m_WrapMode": wrap, "m_RotationCurves": rotations}
    if positions:
        fields["m_PositionCurves"] = positions
    return {"id": "Clip-" + name, "class": "AnimationClip", "fields": fields}


def xyz(v):
    return {"x": v[0], "y": v[1], "z": v[2]}


def figure(joints, clips, first_clip, extra_root_components=()):
    """The objects of a jointed figure: its root with the Animation of the given clips, each joint
    with its mesh, then the clips. Also used by the enemy's generator."""
    objects = [
        {"id": "Model", "class": "GameObject",
         "fields": {"m_Name": "Model", "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": "Transform"}, {"first": 111, "second": "Animation"}]
                    + list(extra_root_components)}},
        {"id": "Transform", "class": "Transform",
         "fields": {"m_GameObject": "Model",
                    "m_Children": [j + "Transform" for j, parent, *_ in joints if parent is None]}},
        {"id": "Animation", "class": "Animation",
         "fields": {"m_GameObject": "Model", "m_Enabled": 1, "m_Animation": "Clip-" + first_clip,
                    "m_Animations": ["Clip-" + name for name in clips], "m_WrapMode": 0,
                    "m_PlayAutomatically": True, "m_AnimatePhysics": False, "m_CullingType": 0}},
    ]
    for joint, parent, position, mesh, offset, material in joints:
        children = [joint + "MeshTransform"] + [j + "Transform" for j, p, *_ in joints if p == joint]
        objects += [
            {"id": joint, "class": "GameObject",
             "fields": {"m_Name": joint, "m_IsActive": True, "m_Component": [{"first": 4, "second": joint + "Transform"}]}},
            {"id": joint + "Transform", "class": "Transform",
             "fields": {"m_GameObject": joint, "m_Father": (parent + "Transform") if parent else "Transform",
                        "m_LocalPosition": xyz(position), "m_Children": children}},
            {"id": joint + "Mesh", "class": "GameObject",
             "fields": {"m_Name": joint + "Mesh", "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": joint + "MeshTransform"},
                                        {"first": 33, "second": joint + "MeshFilter"},
                                        {"first": 23, "second": joint + "MeshRenderer"}]}},
            {"id": joint + "MeshTransform", "class": "Transform",
             "fields": {"m_GameObject": joint + "Mesh", "m_Father": joint + "Transform", "m_LocalPosition": xyz(offset)}},
            {"id": joint + "MeshFilter", "class": "MeshFilter",
             "fields": {"m_GameObject": joint + "Mesh", "m_Mesh": {"file": "sharedassets0.assets", "id": mesh}}},
            {"id": joint + "MeshRenderer", "class": "MeshRenderer",
             "fields": {"m_GameObject": joint + "Mesh", "m_Materials": [material]}},
        ]
    objects += [clip_object(name, wrap, keys, fall) for name, (wrap, keys, fall) in clips.items()]
    return objects


def write_template(path, name, parameters, objects):
    template = {"template": name, "parameters": parameters, "root": "Model", "objects": objects}
    # One object a line: the file is generated, and a diff then shows which object changed.
    head = {k: v for k, v in template.items() if k != "objects"}
    lines = json.dumps(head)[:-1] + ', "objects": [\n'
    lines += ",\n".join("  " + json.dumps(o) for o in objects) + "\n]}\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(lines)


def main():
    write_template(OUT, "PlayerModel", {"suit": {}, "skin": {}}, figure(JOINTS, CLIPS, "plain_idle"))


if __name__ == "__main__":
    main()
