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
    """Appends the missing tags to the TagManager's list. Only that list's text changes: the rest of
    the scene stays as it is written, and a scene whose list is complete is not written at all."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    description = json.loads(text)
    manager = next(o for o in description["objects"] if o["class"] == "TagManager")
    tags = manager.get("fields", {}).get("tags")
    if tags is None:
        raise SystemExit("make-tag-table: %s: the TagManager has no tags list" % path)
    missing = [value for value in tag_values() if value not in BUILT_IN and value not in tags]
    if not missing:
        return
    # The list is the first "tags" array of the file; each new tag goes after its last item, on a
    # line of its own with that item's indent (an empty list is written on one line).
    start = text.index('"tags"')
    close = text.index("]", start)
    if tags:
        last = text.rindex('"', start, close) + 1
        line = text[text.rindex("\n", 0, last) + 1:last]
        indent = line[:len(line) - len(line.lstrip())]
        text = text[:last] + "".join(",\n" + indent + json.dumps(value) for value in missing) + text[last:]
    else:
        text = text[:text.index("[", start)] + json.dumps(missing) + text[close + 1:]
    if json.loads(text) != _with_tags(description, manager, tags + missing):
        raise SystemExit("make-tag-table: %s: the tags list is not where it was looked for" % path)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def _with_tags(description, manager, tags):
    manager["fields"]["tags"] = tags
    return description


def main():
    for scene in SCENES:
        update(os.path.join(ROOT, scene))


if __name__ == "__main__":
    main()
