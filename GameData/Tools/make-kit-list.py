#!/usr/bin/env python3
"""Makes the kit's list items (committed beside the descriptions): draws a list row's normal, over,
selected and disabled plates, a shop icon and a small button's four plates, packs them into one PNG
(Textures/kit-list-atlas.png) and writes the templates that carry their atlas frames:

- Prefabs/KitListRow.json: a selectable row (UIListEntry) with its four looks and a label;
- Prefabs/KitListGroup.json: a row of parts (ListEntryGroup) holding an icon, a name and a price
  label and a small buy button (UIPushButton).

Sizes are world units of the UI camera the kit's scenes use (orthographic size 1 over a 480-pixel
view: 240 pixels a unit). Run from anywhere: python3 GameData/Tools/make-kit-list.py
"""
import json
import os

from content_kit import shared
import sibling

atlas_tool = sibling.load_tool("game_atlas", "make-game-atlas.py")
controls = sibling.load_tool("kit_controls", "make-kit-controls.py")
coverage, picture = atlas_tool.coverage, atlas_tool.picture

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
UNIT = 240.0  # view pixels per world unit
KIT_LAYER = controls.KIT_LAYER
NO_CHANGE_LABEL = controls.NO_CHANGE_LABEL
# The push buttons' looks (KitNames in Scripts/FirstPass/Controls/KitNames.cs); a row's Active look
# is its selected look.
STATES = ["Normal", "Over", "Active", "Disabled"]


def plate(width, height, radius, fill, edge, edge_width=2):
    """A plate with rounded corners: an outline of edge_width pixels around a fill, soft edges."""
    def shade(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - radius
        colour = edge if d > -edge_width else fill
        return colour + (coverage(d),)
    return picture(width, height, shade)


def gem():
    """The shop icon: a cut stone, a light upper facet over a deeper body."""
    def shade(x, y):
        d = abs(x - 16) + abs(y - 16) - 13
        colour = (150, 230, 255) if y < 14 else (40, 150, 210)
        if d > -2:
            colour = (20, 70, 120)
        return colour + (coverage(d),)
    return picture(32, 32, shade)


LOOKS = [
    ("Row Normal", plate(224, 48, 8, (35, 55, 95), (90, 120, 180))),
    ("Row Over", plate(224, 48, 8, (50, 75, 125), (120, 150, 210))),
    ("Row Active", plate(224, 48, 8, (210, 150, 40), (250, 210, 120))),
    ("Row Disabled", plate(224, 48, 8, (70, 70, 75), (110, 110, 115))),
    ("Icon", gem()),
    ("Small Normal", plate(52, 28, 7, (40, 150, 80), (20, 80, 40))),
    ("Small Over", plate(52, 28, 7, (60, 180, 100), (25, 95, 50))),
    ("Small Active", plate(52, 28, 7, (25, 110, 55), (15, 60, 30))),
    ("Small Disabled", plate(52, 28, 7, (110, 110, 115), (70, 70, 75))),
]


def frames():
    return atlas_tool.write_look_atlas(LOOKS, os.path.join(DATA, "Textures", "kit-list-atlas.png"))


def units(pixels):
    return round(pixels / UNIT, 6)


def looks(records, prefix):
    return [{"clipName": state, "frames": [records[prefix + " " + state]], "frameRate": 0, "loopCount": 0,
             "pingPong": False, "endAction": 0} for state in STATES]


def script(name):
    return shared(name)


def free_text(key, owner_transform, text, height, anchor, justify, position):
    """A text of the group that belongs to no control: its own mesh, the kit's font."""
    return [
        {"id": key, "class": "GameObject",
         "fields": {"m_Name": key, "m_Layer": KIT_LAYER, "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": key + "Transform"}, {"first": 33, "second": key + "Filter"},
                                    {"first": 23, "second": key + "Renderer"}, {"first": 114, "second": key + "Text"}]}},
        {"id": key + "Transform", "class": "Transform",
         "fields": {"m_GameObject": key, "m_Father": owner_transform, "m_LocalPosition": position}},
        {"id": key + "Filter", "class": "MeshFilter", "fields": {"m_GameObject": key}},
        {"id": key + "Renderer", "class": "MeshRenderer",
         "fields": {"m_GameObject": key, "m_Materials": [script("KitTextMaterial")]}},
        {"id": key + "Text", "class": "MonoBehaviour",
         "fields": {"m_GameObject": key, "m_Enabled": 1, "m_Script": script("SpriteText"),
                    "fontAsset": script("KitFontDefinition"), "text": text, "textHeight": height,
                    "depthOffset": -0.1, "blockAnchor": anchor, "justify": justify,
                    "tint": {"r": 1, "g": 1, "b": 1, "a": 1}}},
    ]


def row_template(records):
    white = {"default": {"r": 1, "g": 1, "b": 1, "a": 1}}
    return {
        "template": "KitListRow",
        "parameters": {"name": {"default": "KitListRow"}, "position": {"default": {"x": 0, "y": 0, "z": 0}},
                       "text": {"default": ""}, "width": {"default": units(224)}, "height": {"default": units(48)},
                       "labelHeight": {"default": units(22)}, "labelColor": white, "material": {}},
        "root": "Row",
        "objects": [
            {"id": "Row", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": KIT_LAYER, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                        {"first": 114, "second": "Script"}]}},
            {"id": "Transform", "class": "Transform",
             "fields": {"m_GameObject": "Row", "m_LocalPosition": "$position", "m_Children": ["LabelTransform"]}},
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Row", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Row", "m_Enabled": 1, "m_Script": script("UIListEntry"),
                        "quadWidth": "$width", "quadHeight": "$height", "pivot": 4,
                        "text": "$text", "label": "Text", "states": looks(records, "Row"),
                        "stateLabels": [NO_CHANGE_LABEL] * 4}},
        ] + controls.label_objects("Transform"),
    }


def group_template(records):
    icon_size = units(32)
    return {
        "template": "KitListGroup",
        "parameters": {"name": {"default": "KitListGroup"}, "position": {"default": {"x": 0, "y": 0, "z": 0}},
                       "item": {"default": ""}, "price": {"default": ""}, "button": {"default": "BUY"},
                       "material": {}},
        "root": "Group",
        "objects": [
            {"id": "Group", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": KIT_LAYER, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 114, "second": "Script"}]}},
            {"id": "Transform", "class": "Transform",
             "fields": {"m_GameObject": "Group", "m_LocalPosition": "$position",
                        "m_Children": ["IconTransform", "NameTransform", "PriceTransform", "BuyTransform"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Group", "m_Enabled": 1, "m_Script": script("ListEntryGroup")}},
            {"id": "Icon", "class": "GameObject",
             "fields": {"m_Name": "Icon", "m_Layer": KIT_LAYER, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "IconTransform"}, {"first": 23, "second": "IconRenderer"},
                                        {"first": 114, "second": "IconSprite"}]}},
            {"id": "IconTransform", "class": "Transform",
             "fields": {"m_GameObject": "Icon", "m_Father": "Transform", "m_LocalPosition": {"x": units(-92), "y": 0, "z": 0}}},
            {"id": "IconRenderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Icon", "m_Materials": ["$material"]}},
            {"id": "IconSprite", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Icon", "m_Enabled": 1, "m_Script": script("AtlasSprite"),
                        "quadWidth": icon_size, "quadHeight": icon_size, "pivot": 4,
                        "staticRecord": records["Icon"], "clipDefs": []}},
        ] + free_text("Name", "Transform", "$item", units(20), 3, 0, {"x": units(-68), "y": units(8), "z": 0})
          + free_text("Price", "Transform", "$price", units(16), 3, 0, {"x": units(-68), "y": units(-12), "z": 0}) + [
            {"id": "Buy", "class": "GameObject",
             "fields": {"m_Name": "Buy", "m_Layer": KIT_LAYER, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "BuyTransform"}, {"first": 23, "second": "BuyRenderer"},
                                        {"first": 114, "second": "BuyScript"}]}},
            {"id": "BuyTransform", "class": "Transform",
             "fields": {"m_GameObject": "Buy", "m_Father": "Transform", "m_LocalPosition": {"x": units(76), "y": 0, "z": 0},
                        "m_Children": ["LabelTransform"]}},
            {"id": "BuyRenderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Buy", "m_Materials": ["$material"]}},
            {"id": "BuyScript", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Buy", "m_Enabled": 1, "m_Script": script("UIPushButton"),
                        "quadWidth": units(52), "quadHeight": units(28), "pivot": 4,
                        "text": "$button", "label": "Text", "states": looks(records, "Small"),
                        "stateLabels": [NO_CHANGE_LABEL] * 4}},
        ] + [dict(o) for o in controls.label_objects("BuyTransform")],
    }


def main():
    records = frames()
    group = group_template(records)
    # The button's label reads the template's own parameters.
    for o in group["objects"]:
        if o["id"] == "Text":
            o["fields"]["text"] = "$button"
            o["fields"]["textHeight"] = units(16)
            o["fields"]["tint"] = {"r": 1, "g": 1, "b": 1, "a": 1}
    for name, template in (("KitListRow.json", row_template(records)), ("KitListGroup.json", group)):
        with open(os.path.join(DATA, "Prefabs", name), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
