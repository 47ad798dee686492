#!/usr/bin/env python3
"""Writes the templates of the kit's menu pieces (committed beside the descriptions):

- Prefabs/KitPanel.json: a plain panel (UIPlainPanel) whose four mode transitions slide it: a
  forward bring-in from the right and a backward one from the left to its place, a forward
  dismissal to the left and a backward one to the right, each an exponential ease-out;
- Prefabs/KitNavButton.json: the kit's sprite button (Prefabs/KitButton.json, written by
  make-kit-controls.py) as a panel navigation button (UIPanelNavButton), with the panel it names
  and the action it runs.

Both sit on the kit's layer. Run after make-kit-controls.py, from anywhere:
python3 GameData/Tools/make-kit-panels.py
"""
import copy
import json
import os

from content_kit import SHARED

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.join(HERE, "..", "Prefabs")

KIT_LAYER = "GameKit"
# The mode transitions' names (UIPanelBase in Scripts/FirstPass/Controls/UIPanelBase.cs), in
# PanelTransition order, with where each slide starts ("from": None for the place it stands)
# and ends.
SLIDES = [("Bring In Forward", "$offRight", "$position"), ("Bring In Back", "$offLeft", "$position"),
          ("Dismiss Forward", None, "$offLeft"), ("Dismiss Back", None, "$offRight")]
LOCAL_POSITION = 4  # VexAnimation.ANIM_TYPE.LocalPosition
ABSOLUTE, EXPLICIT = 1, 2  # VexAnimation.VALUE_MODE
OUT_EXPO = 22  # VexAnimation.EASE_CURVE.OutExpo, the kit's default easing
SHOW_PANEL = 0  # PanelButtonAction.ShowPanel


def slide(name, start, end):
    element = {"duration": "$duration", "easing": OUT_EXPO}
    if start is None:
        element.update({"mode": ABSOLUTE, "vector1": end})
    else:
        element.update({"mode": EXPLICIT, "vector1": start, "vector2": end})
    return {"name": name, "kinds": [LOCAL_POSITION], "settings": [element], "edited": True}


def panel():
    origin = {"x": 0, "y": 0, "z": 0}
    return {
        "template": "KitPanel",
        "parameters": {"name": {}, "position": {"default": origin}, "panelIndex": {"default": 0},
                       "offRight": {"default": {"x": 2, "y": 0, "z": 0}},
                       "offLeft": {"default": {"x": -2, "y": 0, "z": 0}},
                       "duration": {"default": 0.5}, "toggleActivation": {"default": True}},
        "root": "Panel",
        "objects": [
            {"id": "Panel", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": KIT_LAYER, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 114, "second": "Script"}]}},
            {"id": "Transform", "class": "Transform", "fields": {"m_GameObject": "Panel", "m_LocalPosition": "$position"}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Panel", "m_Enabled": 1, "m_Script": {"file": SHARED, "id": "UIPlainPanel"},
                        "index": "$panelIndex",
                        # bool arrays are stored as bytes
                        "blockInput": [1] * 4, "toggleActivation": "$toggleActivation",
                        "m_inputEnabled": True,
                        "transitions": {"list": [slide(*s) for s in SLIDES]}}},
        ],
    }


def nav_button():
    with open(os.path.join(PREFABS, "KitButton.json"), encoding="utf-8") as f:
        button = json.load(f)
    nav = copy.deepcopy(button)
    nav["template"] = "KitNavButton"
    nav["parameters"].update({"panelName": {"default": ""}, "panelAction": {"default": SHOW_PANEL},
                              "releaseOtherPointers": {"default": True}})
    scripts = [o for o in nav["objects"] if o["id"] == "Script"]
    if len(scripts) != 1 or scripts[0]["fields"]["m_Script"] != {"file": SHARED, "id": "UIPushButton"}:
        raise SystemExit("KitButton.json: expected one UIPushButton script object named Script")
    fields = scripts[0]["fields"]
    fields["m_Script"] = {"file": SHARED, "id": "UIPanelNavButton"}
    fields.update({"panelName": "$panelName", "panelAction": "$panelAction",
                   "releaseOtherPointers": "$releaseOtherPointers"})
    return nav


def main():
    for name, template in (("KitPanel.json", panel()), ("KitNavButton.json", nav_button())):
        with open(os.path.join(PREFABS, name), "w", encoding="utf-8") as f:
            json.dump(template, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
