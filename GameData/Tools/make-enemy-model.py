#!/usr/bin/env python3
"""Writes the enemy's template (GameData/Prefabs/EnemyModel.json): the jointed figure of the player's
meshes, hunched and long-armed, in its own hide and flesh materials, with every clip an enemy actor
plays (two walk states, the contact attack and its end, a hurt twitch, three deaths, a special
stance and a stand), and the ragdoll template (GameData/Prefabs/EnemyRagdoll.json): the same figure
that collapses once and marks its torso as the body the remains are laid under.

It reuses the player model's joints, rotations and clip writer. Run after changing a pose:
python3 GameData/Tools/make-enemy-model.py
"""
import math
import os

from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
player = load_tool("player_model", "make-player-model.py")

OUT = os.path.join(HERE, "..", "Prefabs", "EnemyModel.json")
RAGDOLL_OUT = os.path.join(HERE, "..", "Prefabs", "EnemyRagdoll.json")

# The player's joints with the enemy's materials (hide on the body, flesh on head and arms) and
# meshes: the round parts at a crowd's detail (a wave of fifty draws fifty of each), the torso the
# player's own box.
MATERIALS = {"$suit": "$hide", "$skin": "$flesh"}
MESHES = {"HeadMesh": "CrowdHeadMesh", "ArmMesh": "CrowdArmMesh", "LegMesh": "CrowdLegMesh"}
JOINTS = [(j, p, pos, MESHES.get(mesh, mesh), off, MATERIALS[mat]) for j, p, pos, mesh, off, mat in player.JOINTS]

# Hunched forward, arms reaching for the player.
REACH = {"Torso": (24, 0), "Head": (-20, 0), "ArmL": (-75, 8), "ArmR": (-75, -8)}


def pose(**joints):
    p = dict(player.REST)
    p.update(REACH)
    p.update(joints)
    return p


def shamble(period, stride, sway):
    """A dragging two-step walk: the legs swing, the arms bob in their reach."""
    keys = []
    for i in range(5):
        s = math.sin(i / 4 * 2 * math.pi)
        keys.append((period * i / 4, pose(Torso=(24 + 3 * s, sway * s), LegL=(stride * s, 0), LegR=(-stride * s, 0),
                                          ArmL=(-75 + 8 * s, 8), ArmR=(-75 - 8 * s, -8))))
    return keys


def swipe(period):
    """Both arms claw down and back up again, in a loop."""
    return [(0.0, pose()), (period * 0.4, pose(Torso=(34, 0), ArmL=(-140, 14), ArmR=(-130, -14))),
            (period * 0.7, pose(Torso=(18, 0), ArmL=(-20, 10), ArmR=(-25, -10))), (period, pose())]


# name: (wrap mode, keys, root fall (time, angle, height) or None)
CLIPS = {
    "walk": (2, shamble(1.0, 24, 4), None),
    "walkFast": (2, shamble(0.6, 32, 6), None),
    "contactBegin": (2, swipe(0.8), None),
    "contactEnd": (2, shamble(1.0, 24, 4), None),
    "hurt": (1, [(0.0, pose()), (0.08, pose(Torso=(6, 10), Head=(10, 0))), (0.3, pose())], None),
    "stand": (2, [(0.0, pose()), (1.2, pose(Torso=(28, 0), Head=(-24, 0))), (2.4, pose())], None),
    "special": (2, [(0.0, pose()), (0.5, pose(Torso=(-10, 0), ArmL=(-170, 30), ArmR=(-170, -30))), (1.0, pose())], None),
    # Falls on its face.
    "death": (8, [(0.0, pose()), (0.4, pose(Torso=(40, 0), ArmL=(-160, 20), ArmR=(-150, -20))),
                  (0.8, pose(Torso=(10, 0), ArmL=(-170, 40), ArmR=(-170, -40), LegL=(10, 0)))],
              [(0.0, 0.0, 0.0), (0.4, 30.0, -0.3), (0.8, 90.0, -0.8)]),
    # Sinks to its knees and topples sideways.
    "deathImpaled": (8, [(0.0, pose()), (0.5, pose(LegL=(-80, 0), LegR=(-80, 0))),
                         (1.0, pose(LegL=(-80, 0), LegR=(-80, 0), ArmL=(0, 60), ArmR=(0, -20)))],
                     [(0.0, 0.0, 0.0), (0.5, 0.0, -0.5), (1.0, 0.0, -0.8)]),
    # Thrown back against what pinned it.
    "deathPinned": (8, [(0.0, pose()), (0.3, pose(Torso=(-30, 0), ArmL=(-90, 80), ArmR=(-90, -80))),
                        (0.6, pose(Torso=(-30, 0), ArmL=(-90, 90), ArmR=(-90, -90)))],
                    [(0.0, 0.0, 0.0), (0.3, -30.0, -0.2), (0.6, -60.0, -0.4)]),
}


def main():
    parameters = {"hide": {}, "flesh": {}}
    player.write_template(OUT, "EnemyModel", parameters, player.figure(JOINTS, CLIPS, "walk"))
    ragdoll = player.figure(JOINTS, {"death": CLIPS["death"]}, "death", [{"first": 114, "second": "Body"}])
    ragdoll.append({"id": "Body", "class": "MonoBehaviour",
                    "fields": {"m_GameObject": "Model", "m_Enabled": 1,
                               "m_Script": {"file": "sharedassets0.assets", "id": "RagdollBody"},
                               "body": "TorsoTransform"}})
    player.write_template(RAGDOLL_OUT, "EnemyRagdoll", parameters, ragdoll)


if __name__ == "__main__":
    main()
