#!/usr/bin/env python3
"""Writes the templates of the kit's first controls (committed beside the descriptions), with the
frame records of their looks taken from the game atlas's generator:

- Prefabs/KitButton.json: a sprite push button (UIPushButton) with its four looks and a label;
- Prefabs/KitTextButton.json: a text push button (TextPushButton) whose face is its label;
- Prefabs/KitFillBar.json: a fill bar (UIFillBar) with its filled and empty looks;
- Prefabs/KitSpriteBatch.json: a sprite batch (SpriteMeshBuilder on a skinned mesh renderer), whose
  sprites draw as one mesh;
- Prefabs/KitBatchedButton.json: the push button as a slot of such a batch, without a renderer.

Each sits on the kit's layer and draws with the game atlas's material. Run from anywhere:
python3 GameData/Tools/make-kit-controls.py
"""
import copy
import json
import os

from content_kit import shared
from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
ATLAS = load_tool("game_atlas", "make-game-atlas.py")

KIT_LAYER = "GameKit"
# The kit's names of the looks (KitNames in Scripts/FirstPass/Controls/KitNames.cs).
BUTTON_STATES = [("Normal", "Button normal"), ("Over", "Button over"), ("Active", "Button active"),
                 ("Disabled", "Button disabled")]
BAR_STATES = [("Filled", "Bar filled"), ("Empty", "Bar empty")]
LABEL_NAME = "Label"
NO_CHANGE_LABEL = "[-keep-]"


def script(name):
    return shared(name)


def looks(frames, states):
    return [{"clipName": state, "frames": [frames[look]], "frameRate": 15, "loopCount": 0,
             "pingPong": False, "endAction": 0} for state, look in states]


def label_objects(owner_transform):
    """The label under a control: its own mesh, the kit's font and text material."""
    return [
        {"id": "Label", "class": "GameObject",
         "fields": {"m_Name": LABEL_NAME, "m_Layer": KIT_LAYER, "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": "LabelTransform"}, {"first": 33, "second": "LabelFilter"},
                                    {"first": 23, "second": "LabelRenderer"}, {"first": 114, "second": "Text"}]}},
        {"id": "LabelTransform", "class": "Transform",
         "fields": {"m_GameObject": "Label", "m_Father": owner_transform}},
        {"id": "LabelFilter", "class": "MeshFilter", "fields": {"m_GameObject": "Label"}},
        {"id": "LabelRenderer", "class": "MeshRenderer",
         "fields": {"m_GameObject": "Label", "m_Materials": [script("KitTextMaterial")]}},
        {"id": "Text", "class": "MonoBehaviour",
         "fields": {"m_GameObject": "Label", "m_Enabled": 1, "m_Script": script("SpriteText"),
                    "fontAsset": script("KitFontDefinition"), "text": "$text", "textHeight": "$labelHeight",
                    "depthOffset": -0.1, "blockAnchor": 4, "justify": 1, "tint": "$labelColor"}},
    ]


def control_root(root, components, position):
    return [
        {"id": root, "class": "GameObject",
         "fields": {"m_Name": "$name", "m_Layer": KIT_LAYER, "m_IsActive": True, "m_Component": components}},
        {"id": "Transform", "class": "Transform",
         "fields": {"m_GameObject": root, "m_LocalPosition": position,
                    "m_Children": ["LabelTransform"] if root != "Bar" else []}},
    ]


def main():
    frames = ATLAS.kit_frames()
    atlas_material = {"default": script("GameAtlasMaterial")}
    white = {"default": {"r": 1, "g": 1, "b": 1, "a": 1}}
    button = {
        "template": "KitButton",
        "parameters": {"name": {}, "position": {}, "text": {"default": ""},
                       "width": {"default": 0.5}, "height": {"default": 0.16667},
                       "labelHeight": {"default": 0.08}, "labelColor": white,
                       "material": atlas_material},
        "root": "Button",
        "objects": control_root("Button", [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                           {"first": 114, "second": "Script"}], "$position") + [
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Button", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Button", "m_Enabled": 1, "m_Script": script("UIPushButton"),
                        "quadWidth": "$width", "quadHeight": "$height", "pivot": 4,
                        "text": "$text", "label": "Text",
                        "states": looks(frames, BUTTON_STATES),
                        "stateLabels": [NO_CHANGE_LABEL] * 4}},
        ] + label_objects("Transform"),
    }
    text_button = {
        "template": "KitTextButton",
        "parameters": {"name": {}, "position": {}, "text": {},
                       "labelHeight": {"default": 0.1}, "labelColor": white},
        "root": "TextButton",
        "objects": control_root("TextButton", [{"first": 4, "second": "Transform"}, {"first": 114, "second": "Script"}],
                                "$position") + [
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "TextButton", "m_Enabled": 1, "m_Script": script("TextPushButton"),
                        "text": "$text", "label": "Text", "m_fitColliderToText": 1,
                        "stateLabels": [NO_CHANGE_LABEL] * 4}},
        ] + label_objects("Transform"),
    }
    bar = {
        "template": "KitFillBar",
        "parameters": {"name": {}, "position": {}, "value": {"default": 0},
                       "width": {"default": 0.8}, "height": {"default": 0.1}, "material": atlas_material},
        "root": "Bar",
        "objects": control_root("Bar", [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                        {"first": 114, "second": "Script"}], "$position") + [
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Bar", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Bar", "m_Enabled": 1, "m_Script": script("UIFillBar"),
                        "quadWidth": "$width", "quadHeight": "$height", "pivot": 4, "value": "$value",
                        "states": looks(frames, BAR_STATES)}},
        ],
    }
    # The same button drawn as a slot of a sprite batch: no renderer of its own.
    batched_button = copy.deepcopy(button)
    batched_button["template"] = "KitBatchedButton"
    del batched_button["parameters"]["material"]
    batched_button["parameters"]["batcher"] = {}
    objects = batched_button["objects"]
    objects[0]["fields"]["m_Component"] = [{"first": 4, "second": "Transform"},
                                           {"first": 114, "second": "Script"}]
    batched_button["objects"] = [o for o in objects if o["id"] != "Renderer"]
    for o in batched_button["objects"]:
        if o["id"] == "Script":
            o["fields"]["batched"] = True
            o["fields"]["batcher"] = "$batcher"
    sprite_batch = {
        "template": "KitSpriteBatch",
        "parameters": {"name": {}, "position": {}, "material": atlas_material},
        "root": "Batch",
        "objects": [
            {"id": "Batch", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": KIT_LAYER, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 137, "second": "Renderer"},
                                        {"first": 114, "second": "Builder"}]}},
            {"id": "Transform", "class": "Transform",
             "fields": {"m_GameObject": "Batch", "m_LocalPosition": "$position"}},
            {"id": "Renderer", "class": "SkinnedMeshRenderer",
             "fields": {"m_GameObject": "Batch", "m_Materials": ["$material"]}},
            {"id": "Builder", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Batch", "m_Enabled": 1, "m_Script": script("SpriteMeshBuilder")}},
        ],
    }
    for name, template in (("KitButton.json", button), ("KitTextButton.json", text_button), ("KitFillBar.json", bar),
                           ("KitBatchedButton.json", batched_button), ("KitSpriteBatch.json", sprite_batch)):
        with open(os.path.join(DATA, "Prefabs", name), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
