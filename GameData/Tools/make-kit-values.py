#!/usr/bin/env python3
"""Makes the kit's value controls (committed beside the descriptions): draws the pictures of the
slider, the radio button, the on/off toggle and the text field, packs them into one PNG
(Textures/kit-values-atlas.png) and writes one template per control (Prefabs/KitSlider.json,
KitRadio.json, KitToggle.json, KitTextField.json) carrying their looks' atlas frames, so scenes and
the options and name screens hold no hand-written rectangles. Sizes are world units of the UI
camera the kit's scenes use (orthographic size 1 over a 480-pixel-high view: 240 pixels a unit).

Run from anywhere: python3 GameData/Tools/make-kit-values.py
"""
import json
import os

import sibling

atlas_tool = sibling.load_tool("game_atlas", "make-game-atlas.py")
coverage, picture = atlas_tool.coverage, atlas_tool.picture

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
UNIT = 240.0  # view pixels per world unit


def rounded_box(width, height, radius, fill, edge, edge_width=2):
    """A box with rounded corners: an outline of edge_width pixels around a fill, soft edges."""
    def shade(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - radius
        alpha = coverage(d)
        colour = edge if d > -edge_width else fill
        return colour[:3] + (alpha * colour[3] // 255,)
    return picture(width, height, shade)


def disc(size, fill, edge, hole=None):
    """A round knob or radio mark: an outlined disc, optionally with an inner dot of another colour."""
    r = size / 2.0

    def shade(x, y):
        d = ((x - r) ** 2 + (y - r) ** 2) ** 0.5
        alpha = coverage(d - (r - 0.5))
        if hole is not None and d < r * 0.45:
            return hole[:3] + (alpha,)
        colour = edge if d > r - 3 else fill
        return colour[:3] + (alpha,)
    return picture(size, size, shade)


def toggle(on, enabled=True):
    """The on/off switch: a pill, green with its knob on the right when on, grey with it on the left."""
    width, height = 64, 32
    track = (60, 170, 90, 255) if on else (120, 120, 128, 255)
    if not enabled:
        track = (90, 90, 90, 160)
    knob_x = width - 16 if on else 16

    def shade(x, y):
        d_knob = ((x - knob_x) ** 2 + (y - 16) ** 2) ** 0.5 - 12
        if d_knob < 0.5:
            return (245, 245, 245, coverage(d_knob))
        cx = min(max(x, 16), width - 16)
        d = ((x - cx) ** 2 + (y - 16) ** 2) ** 0.5 - 15
        return track[:3] + (coverage(d) * track[3] // 255,)
    return picture(width, height, shade)


def caret():
    return [[(240, 240, 245, 255)] * 4 for _ in range(32)]


LOOKS = [
    ("Bar filled", rounded_box(128, 16, 7, (70, 140, 230, 255), (30, 40, 70, 255))),
    ("Bar empty", rounded_box(128, 16, 7, (70, 72, 80, 255), (30, 40, 70, 255))),
    ("Knob normal", disc(32, (235, 235, 240, 255), (40, 50, 80, 255))),
    ("Knob over", disc(32, (200, 225, 255, 255), (40, 50, 80, 255))),
    ("Knob active", disc(32, (255, 220, 110, 255), (40, 50, 80, 255))),
    ("Radio true", disc(32, (235, 235, 240, 255), (40, 50, 80, 255), hole=(70, 140, 230, 255))),
    ("Radio false", disc(32, (235, 235, 240, 255), (40, 50, 80, 255))),
    ("Radio disabled", disc(32, (130, 130, 135, 255), (80, 80, 85, 255))),
    ("Toggle on", toggle(True)),
    ("Toggle off", toggle(False)),
    ("Toggle disabled", toggle(False, enabled=False)),
    ("Field surface", rounded_box(128, 32, 5, (30, 38, 60, 255), (190, 200, 225, 255))),
    ("Caret", caret()),
]


def frames():
    return atlas_tool.write_look_atlas(LOOKS, os.path.join(DATA, "Textures", "kit-values-atlas.png"))


def look(state, record=None):
    """A control's state: its name and, when it has a picture, that one frame."""
    return {"clipName": state, "frames": [record] if record else [], "frameRate": 0, "loopCount": 0,
            "pingPong": False, "endAction": 0}


def units(pixels):
    return round(pixels / UNIT, 6)


def control(template, script, width, height, fields, extra_parameters=None):
    parameters = {
        "name": {"default": template},
        "position": {"default": {"x": 0, "y": 0, "z": 0}},
        "width": {"default": units(width)},
        "height": {"default": units(height)},
        "material": {},
    }
    parameters.update(extra_parameters or {})
    body = {"m_GameObject": "Control", "m_Enabled": 1,
            "m_Script": {"file": "sharedassets0.assets", "id": script},
            "quadWidth": "$width", "quadHeight": "$height", "pivot": 4}
    body.update(fields)
    return {
        "template": template,
        "parameters": parameters,
        "root": "Control",
        "objects": [
            {"id": "Control", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": 8, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                        {"first": 114, "second": "Script"}]}},
            {"id": "Transform", "class": "Transform", "fields": {"m_GameObject": "Control", "m_LocalPosition": "$position"}},
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Control", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour", "fields": body},
        ],
    }


def main():
    r = frames()
    slider = control("KitSlider", "UISliderControl", 240, 16, {
        # The knob's centre runs from end to end of the bar.
        "states": [look("Filled", r["Bar filled"]), look("Empty", r["Bar empty"]), look("Knob Normal", r["Knob normal"]),
                   look("Knob Over", r["Knob over"]), look("Knob Active", r["Knob active"])],
        "endInset": 0, "defaultValue": "$value", "knobSize": {"x": units(32), "y": units(32)},
        "knobColliderScale": {"x": 1.5, "y": 1.5}}, {"value": {"default": 0}})
    radio = control("KitRadio", "UIRadioControlBase", 32, 32, {
        "states": [look("True", r["Radio true"]), look("False", r["Radio false"]), look("Disabled", r["Radio disabled"])],
        "defaultValue": "$value"}, {"value": {"default": False}})
    switch = control("KitToggle", "UIStateCycleButton", 64, 32, {
        "states": [look("On", r["Toggle on"]), look("Off", r["Toggle off"]), look("Disabled", r["Toggle disabled"])]})
    field = control("KitTextField", "UITextField", 200, 48, {
        "states": [look("Field Surface", r["Field surface"]), look("Caret", r["Caret"])],
        "margins": {"x": units(8), "y": 0}, "caretSize": {"x": units(3), "y": units(26)},
        "maxLength": "$maxLength", "showCaretOnMobile": True, "commitOnLostFocus": "$commitOnLostFocus"},
        {"maxLength": {"default": 16}, "commitOnLostFocus": {"default": False}})
    for name, template in (("KitSlider.json", slider), ("KitRadio.json", radio), ("KitToggle.json", switch),
                           ("KitTextField.json", field)):
        with open(os.path.join(DATA, "Prefabs", name), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
