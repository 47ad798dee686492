#!/usr/bin/env python3
"""Writes the TagManager of the game's scenes (GameData/mainData.json and the test fixture's
Tests/GameFixture/mainData.json) from the game's tag constants.

Every value of Scripts/Game/GameTags.cs that is not one of the engine's built-in tags becomes a
user tag, in declaration order; tags already listed keep their place (a tag's number is its index,
so a tag is only ever appended). Run after adding a constant: python3 GameData/Tools/make-tag-table.py
"""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILT_IN = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"}


def tag_values():
    text = open(os.path.join(ROOT, "Scripts", "Game", "GameTags.cs"), encoding="utf-8").read()
    return re.findall(r'public\s+const\s+string\s+\w+\s*=\s*"([^"]*)"', text)


SCENES = [os.path.join("GameData", "mainData.json"), os.path.join("Tests", "GameFixture", "mainData.json")]


def update(path):
    description = json.load(open(path, encoding="utf-8"))
    manager = next(o for o in description["objects"] if o["class"] == "TagManager")
    tags = manager.setdefault("fields", {}).setdefault("tags", [])
    for value in tag_values():
        if value not in BUILT_IN and value not in tags:
            tags.append(value)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(description, f, indent=2)
        f.write("\n")


def main():
    for scene in SCENES:
        update(os.path.join(ROOT, scene))


if __name__ == "__main__":
    main()
