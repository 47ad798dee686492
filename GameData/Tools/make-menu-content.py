#!/usr/bin/env python3
"""Writes the menu scenes' descriptions (committed beside them):

- Intro.json (the level Intro): the splash picture as a slide, the growing bar and the skip button
  (on a wide face of its own, Textures/touch-button-wide.png);
- Menu.json (the level Menu): the main menu over eight camera views, one page a view, the page
  buttons riding on the menu camera, the progress store, the notice and the credits label;
- menuAssets.json (added to the shared assets): the slide's and the lamp's materials, the lamp's
  picture (Textures/menu-lamp.png) and the row prefabs of the shop lists and the score list;
- Prefabs/MenuShopRow.json and Prefabs/MenuScoreRow.json: the kit list's row templates with the
  parts the shop and the score board name (ItemRowLayout, RendererMaterialToggle, ScoreRow);
- Prefabs/ResultsPanel.json, the levels' results panel, and its use in the arena (resultsArena.json)
  and the practice level (resultsPractice.json).

The menu camera is orthographic (size 10 over the 480 x 320 view: 16 view points a unit); view k
looks at the page centred at (VIEW_X0 + VIEW_STEP * k, 0) from z = -10. The kit list rows are made at
the kit's own scale (a unit 160 view points), so the lists are scaled by LIST_SCALE.

Run from anywhere: python3 GameData/Tools/make-menu-content.py
"""
import copy
import json
import os

from content_kit import SHARED, shared, vec, vec2, write_json
from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
PREFABS = os.path.join(DATA, "Prefabs")
TEXTURES = os.path.join(DATA, "Textures")

_textures = load_tool("game_textures", "make-game-textures.py")
KIT = "GameKit"

VIEW_X0, VIEW_STEP, VIEW_Z = 100.0, 40.0, -10.0
WALKER_Y = -4.6  # the walker's hips on the home view: its feet about a unit lower
SHOWN_Z = -0.4  # the menu's shown depth: pages lie on it
LIST_SCALE = 10.0
# A score row, in the kit's units: wide enough for a record's statistics on one line at their
# height ("WAVE 99  SCORE 9999999  HITS 100%  CASH 99999"), the rank's room at its left, a margin
# at its right; the score list's view is a little wider than the row.
SCORE_ROW_WIDTH, SCORE_RANK_ROOM, SCORE_ROW_MARGIN = 1.75, 0.25, 0.04
SCORE_LIST_WIDTH = 1.8
HOME, PLAY, PLAY_NEXT, SCORES, OPTIONS, INFO, EXTRAS, EXTRAS_NEXT = range(8)


def script(name):
    return shared(name)


def view_x(view):
    return VIEW_X0 + VIEW_STEP * view


class Scene:
    """Collects a description's objects; plain objects are made from (name, components) pairs."""

    def __init__(self):
        self.objects = []

    def add(self, o):
        self.objects.append(o)
        return o

    def game_object(self, ident, name, components, position=vec(0, 0, 0), parent=None, tag=None, layer=KIT,
                    scale=None):
        """components: (class id, object id, class, fields) tuples besides the transform."""
        fields = {"m_Name": name, "m_Layer": layer, "m_IsActive": True,
                  "m_Component": [{"first": 4, "second": ident + "T"}] + [{"first": c[0], "second": c[1]} for c in components]}
        if tag:
            fields["m_Tag"] = tag
        self.add({"id": ident, "class": "GameObject", "fields": fields})
        transform = {"m_GameObject": ident, "m_LocalPosition": position}
        if parent:
            transform["m_Father"] = parent
            father = next(o for o in self.objects if o["id"] == parent)
            father["fields"].setdefault("m_Children", []).append(ident + "T")
        if scale:
            transform["m_LocalScale"] = scale
        self.add({"id": ident + "T", "class": "Transform", "fields": transform})
        for _, cid, cls, cfields in components:
            f = {"m_GameObject": ident}
            if cls == "MonoBehaviour":
                f["m_Enabled"] = 1
            f.update(cfields)
            self.add({"id": cid, "class": cls, "fields": f})

    def behaviour(self, ident, script_name, fields):
        f = {"m_Script": script(script_name)}
        f.update(fields)
        return (114, ident, "MonoBehaviour", f)

    def label(self, ident, text, position, parent=None, height=1.0, anchor=4, tag=None):
        self.game_object(ident, ident, [
            (33, ident + "F", "MeshFilter", {}),
            (23, ident + "R", "MeshRenderer", {"m_Materials": [shared("KitTextMaterial")]}),
            self.behaviour(ident + "S", "SpriteText", {"fontAsset": shared("KitFontDefinition"), "text": text,
                                                      "textHeight": height, "blockAnchor": anchor,
                                                      "justify": 1 if anchor == 4 else 0})],
            position, parent, tag=tag)

    def use(self, template, ident, with_, parent=None, set_=None):
        o = {"use": template, "id": ident, "with": with_}
        if parent:
            o["parent"] = parent
        if set_:
            o["set"] = set_
        return self.add(o)

    def button(self, ident, text, position, parent=None, width=5.0, height=1.4, tag=None, batch=None):
        """A push button with its own mesh, or a slot of the sprite batch `batch` (its use id)."""
        set_ = {"Button": {"m_Tag": tag}} if tag else None
        with_ = {"name": ident, "text": text, "position": position, "width": width, "height": height,
                 "labelHeight": 0.7}
        if batch:
            with_["batcher"] = batch + "/Builder"
        self.use("KitBatchedButton" if batch else "KitButton", ident, with_, parent, set_)


def write_description(path, head, objects):
    """One object a line."""
    lines = ["{ " + ", ".join("%s: %s" % (json.dumps(k), json.dumps(v)) for k, v in head.items()) + ","]
    lines.append('  "objects": [')
    lines += ["    " + json.dumps(o) + ("," if i + 1 < len(objects) else "") for i, o in enumerate(objects)]
    lines.append("  ] }")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# --- row templates ---------------------------------------------------------------------------------

# The colour of the text an owned item's row shows in place of its buy button (the text,
# GameTexts.OwnedMark, is set by the button's toggle).
OWNED_TINT = {"r": 0.55, "g": 0.85, "b": 0.55, "a": 1}


def shop_row():
    """The kit's list group with the shop's part names: ItemRowLayout on the row, a
    RendererMaterialToggle on the buy button (the shop names the button Buy.<prefsKey>)."""
    t = copy.deepcopy(json.load(open(os.path.join(PREFABS, "KitListGroup.json"), encoding="utf-8")))
    t["template"] = "MenuShopRow"
    objects = {o["id"]: o for o in t["objects"]}
    # The name has the top line to itself (the longest, "Trap Stock Upgrade", is as wide as the
    # row); the price and the buy button share the line below it.
    objects["NameTransform"]["fields"]["m_LocalPosition"] = vec(-0.283333, 0.05, 0)
    objects["PriceTransform"]["fields"]["m_LocalPosition"] = vec(-0.283333, -0.05, 0)
    objects["BuyTransform"]["fields"]["m_LocalPosition"] = vec(0.4, -0.05, 0)
    objects["Group"]["fields"]["m_Component"].append({"first": 114, "second": "Layout"})
    objects["Buy"]["fields"]["m_Component"].append({"first": 114, "second": "Toggle"})
    t["objects"].append({"id": "Layout", "class": "MonoBehaviour",
                         "fields": {"m_GameObject": "Group", "m_Enabled": 1, "m_Script": script("ItemRowLayout"),
                                    "buyButton": "Buy", "iconObject": "Icon", "nameLabel": "Name", "priceLabel": "Price"}})
    t["objects"].append({"id": "Toggle", "class": "MonoBehaviour",
                         "fields": {"m_GameObject": "Buy", "m_Enabled": 1, "m_Script": script("RendererMaterialToggle"),
                                    "unlockedMark": "Owned"}})
    # An owned item's row says so where its buy button was (the toggle hides the button and its
    # caption, and writes the mark's text).
    objects["BuyTransform"]["fields"]["m_Children"].append("OwnedTransform")
    caption = objects["Text"]["fields"]
    t["objects"] += [
        {"id": "Owned", "class": "GameObject",
         "fields": {"m_Name": "Owned", "m_Layer": KIT, "m_IsActive": True,
                    "m_Component": [{"first": 4, "second": "OwnedTransform"}, {"first": 33, "second": "OwnedFilter"},
                                    {"first": 23, "second": "OwnedRenderer"}, {"first": 114, "second": "OwnedText"}]}},
        {"id": "OwnedTransform", "class": "Transform", "fields": {"m_GameObject": "Owned", "m_Father": "BuyTransform"}},
        {"id": "OwnedFilter", "class": "MeshFilter", "fields": {"m_GameObject": "Owned"}},
        {"id": "OwnedRenderer", "class": "MeshRenderer",
         "fields": {"m_GameObject": "Owned", "m_Materials": copy.deepcopy(objects["LabelRenderer"]["fields"]["m_Materials"])}},
        {"id": "OwnedText", "class": "MonoBehaviour",
         "fields": dict(copy.deepcopy(caption), m_GameObject="Owned", text="", tint=OWNED_TINT)},
    ]
    return t


def score_row():
    """A score-list row: a plate with the rank at its left, the name on its top line and the
    statistics under it, named by ScoreRow. The row is one list item of parts (ListEntryGroup on
    the plate), so the list hides and clips its three texts with the plate: a row cut by the
    list's edge is cut whole, and a row outside the list shows nothing."""
    t = copy.deepcopy(json.load(open(os.path.join(PREFABS, "KitListRow.json"), encoding="utf-8")))
    t["template"] = "MenuScoreRow"
    t["parameters"]["width"]["default"] = SCORE_ROW_WIDTH
    objects = {o["id"]: o for o in t["objects"]}
    # The plate is a still sprite of the row's normal look; the group gathers it and the texts.
    entry = objects["Script"]["fields"]
    plate = {"m_GameObject": "Row", "m_Enabled": 1, "m_Script": script("AtlasSprite"),
             "quadWidth": entry["quadWidth"], "quadHeight": entry["quadHeight"], "pivot": entry["pivot"],
             "staticRecord": entry["states"][0]["frames"][0], "clipDefs": []}
    objects["Script"]["fields"] = plate
    objects["Row"]["fields"]["m_Component"] += [{"first": 114, "second": "Group"}, {"first": 114, "second": "Labels"}]
    objects["Transform"]["fields"]["m_Children"] += ["RankTransform", "DetailTransform"]
    left = -SCORE_ROW_WIDTH / 2
    texts_x = round(left + SCORE_RANK_ROOM, 6)
    room = round(SCORE_ROW_WIDTH / 2 - SCORE_ROW_MARGIN - texts_x, 6)
    objects["LabelTransform"]["fields"]["m_LocalPosition"] = vec(texts_x, 0.04, 0)
    objects["Text"]["fields"].update({"blockAnchor": 3, "justify": 0})
    t["objects"].append({"id": "Group", "class": "MonoBehaviour",
                         "fields": {"m_GameObject": "Row", "m_Enabled": 1, "m_Script": script("ListEntryGroup")}})
    t["objects"].append({"id": "Labels", "class": "MonoBehaviour",
                         "fields": {"m_GameObject": "Row", "m_Enabled": 1, "m_Script": script("ScoreRow"),
                                    "nameLabel": "Label", "detailLabel": "Detail", "rankLabel": "Rank",
                                    "nameWidth": room, "detailWidth": room}})
    text = objects["Text"]
    for ident, position, height, anchor, justify in (("Rank", vec(round(left + SCORE_RANK_ROOM / 2, 6), 0, 0), 0.07, 4, 1),
                                                      ("Detail", vec(texts_x, -0.05, 0), 0.05, 3, 0)):
        t["objects"].append({"id": ident, "class": "GameObject",
                             "fields": {"m_Name": ident, "m_Layer": KIT, "m_IsActive": True,
                                        "m_Component": [{"first": 4, "second": ident + "Transform"},
                                                        {"first": 33, "second": ident + "Filter"},
                                                        {"first": 23, "second": ident + "Renderer"},
                                                        {"first": 114, "second": ident + "Text"}]}})
        t["objects"].append({"id": ident + "Transform", "class": "Transform",
                             "fields": {"m_GameObject": ident, "m_Father": "Transform", "m_LocalPosition": position}})
        t["objects"].append({"id": ident + "Filter", "class": "MeshFilter", "fields": {"m_GameObject": ident}})
        t["objects"].append({"id": ident + "Renderer", "class": "MeshRenderer",
                             "fields": {"m_GameObject": ident, "m_Materials": [shared("KitTextMaterial")]}})
        f = copy.deepcopy(text["fields"])
        f.update({"m_GameObject": ident, "text": "", "textHeight": height, "blockAnchor": anchor, "justify": justify})
        t["objects"].append({"id": ident + "Text", "class": "MonoBehaviour", "fields": f})
    return t


def assets():
    slide = {"id": "IntroSlideMaterial", "class": "Material",
             "fields": {"m_Name": "IntroSlide", "m_Shader": "TintedPictureShader",
                        "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_MainTex"},
                                                             "second": {"m_Texture": "SplashTexture", "m_Scale": {"x": 1, "y": 1},
                                                                        "m_Offset": {"x": 0, "y": 0}}}],
                                              "m_Floats": [],
                                              "m_Colors": [{"first": {"name": "_Color"}, "second": {"r": 1, "g": 1, "b": 1, "a": 1}}]}}}
    # The flashing lamp writes its colour into its material, so it has one of its own, over a
    # picture of a lamp (not a button's face: it takes no touch).
    lamp = copy.deepcopy(slide)
    lamp["id"] = "MenuLampMaterial"
    lamp["fields"]["m_Name"] = "MenuLamp"
    lamp["fields"]["m_SavedProperties"]["m_TexEnvs"][0]["second"]["m_Texture"] = "MenuLampTexture"
    lamp_texture = {"id": "MenuLampTexture", "class": "Texture2D",
                    "import": {"importer": "texture", "path": "Textures/menu-lamp.png"}}
    # The skip button's face has room for its word: a wide rounded face without the touch
    # buttons' play triangle, in their four tints (normal, state two, pressed, state four).
    wide_texture = {"id": "WideButtonTexture", "class": "Texture2D",
                    "import": {"importer": "texture", "path": "Textures/touch-button-wide.png"}}
    wide = []
    for state, tint in WIDE_BUTTON_TINTS:
        material = copy.deepcopy(slide)
        material["id"] = "WideButton" + state + "Material"
        material["fields"]["m_Name"] = "WideButton" + state
        material["fields"]["m_SavedProperties"]["m_TexEnvs"][0]["second"]["m_Texture"] = "WideButtonTexture"
        material["fields"]["m_SavedProperties"]["m_Colors"][0]["second"] = tint
        wide.append(material)
    return [slide, lamp_texture, lamp, wide_texture] + wide + [
            {"use": "MenuShopRow", "id": "MenuShopRowPrefab", "with": {"name": "Shop Row", "material": "KitListMaterial"}},
            {"use": "MenuScoreRow", "id": "MenuScoreRowPrefab", "with": {"name": "Score Row", "material": "KitListMaterial"}}]


# The tints of the touch buttons' four materials (touchAssets.json), for the wide face.
WIDE_BUTTON_TINTS = (("Normal", {"r": 0.45, "g": 0.6, "b": 0.85, "a": 0.9}), ("StateTwo", {"r": 0.5, "g": 0.8, "b": 0.5, "a": 0.9}),
                     ("Pressed", {"r": 1.0, "g": 0.65, "b": 0.2, "a": 1}), ("StateFour", {"r": 0.6, "g": 0.6, "b": 0.6, "a": 0.6}))


def wide_button_face(x, y):
    """The wide touch button's face, 128 x 64: a white rounded oblong (its materials tint it), the
    touch button's corners without its play triangle, so that a word fits on it."""
    cx, cy = abs(x - 63.5), abs(y - 31.5)
    if cx > 52 and cy > 20:
        edge = ((cx - 52) ** 2 + (cy - 20) ** 2) ** 0.5 - 9
    else:
        edge = max(cx - 61, cy - 29)
    return (255, 255, 255, _textures.coverage(edge))


def menu_lamp(x, y):
    """The menu's lamp, 64 x 64: a round glass bulb under a dark shade on a short cord, on a
    transparent ground. White where it glows: the flashing light's colour tints it."""
    cx = x - 31.5
    cord = abs(cx) < 1.5 and y < 10
    shade_top, shade_bottom = 10, 24
    half = 8 + (y - shade_top) * 0.9
    shade = shade_top <= y <= shade_bottom and abs(cx) <= half
    r = (cx * cx + (y - 38.5) ** 2) ** 0.5
    if cord:
        return (70, 70, 76, 255)
    if shade:
        edge = _textures.coverage(abs(cx) - half)
        return (90, 92, 100, edge)
    if r < 22:
        glow = max(0.0, 1.0 - r / 22.0)
        level = int(190 + 65 * glow)
        return (level, level, int(level * 0.85), _textures.coverage(r - 21))
    return (0, 0, 0, 0)


# --- the intro -------------------------------------------------------------------------------------

def intro():
    s = Scene()
    s.add({"id": "RenderSettings", "class": "RenderSettings", "fields": {"m_AmbientLight": {"r": 0.3, "g": 0.3, "b": 0.34, "a": 1}}})
    s.game_object("Camera", "Intro Camera", [
        (20, "Lens", "Camera", {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.02, "g": 0.03, "b": 0.06, "a": 1},
                                "orthographic": True, "orthographic size": 5, "near clip plane": 0.3, "far clip plane": 50}),
        s.behaviour("Raycaster", "TouchRaycaster", {"raycastCamera": "Lens"})],
        vec(0, 0, -10), tag="MainCamera", layer=0)
    # The slide: the splash picture, which IntroSequence moves off to the right once the bar is long.
    s.game_object("Slide", "Intro Slide", [
        (33, "SlideFilter", "MeshFilter", {"m_Mesh": shared("IconMesh")}),
        (23, "SlideRenderer", "MeshRenderer", {"m_Materials": [shared("IntroSlideMaterial")]}),
        s.behaviour("Sequence", "IntroSequence", {"barObject": "Bar/Sprite", "nextLevel": "Menu", "barWidth": 0.1, "growthRate": 2,
                                                 "slideTarget": vec(16, 0.5, 0), "slideSpeed": 18})],
        vec(0, 0.5, 0), layer=0, scale=vec(9, 4.5, 1))
    # The bar runs under the slide, above SKIP (whose face spans y -3.4 to -4.4), to its full 10.52.
    s.use("GameAtlasSprite", "Bar", {"name": "Intro Bar", "position": vec(-5.26, -3.0, 0), "width": 0.1, "height": 0.1,
                                     "material": shared("GameAtlasMaterial"), "defaultClip": 1},
          set_={"Script": {"pivot": 3}, "Sprite": {"m_Layer": 0}})
    # SKIP on a wide face (2 x 1 units: 64 x 32 view points), clear of the right and bottom edges.
    wide = {"normalMaterial": "Normal", "stateTwoMaterial": "StateTwo", "pressedMaterial": "Pressed",
            "stateFourMaterial": "StateFour"}
    s.use("TouchButtonProp", "Skip", {"name": "SkipButton", "position": vec(6.0, -3.9, -1), "side": 1.2},
          set_={"Behaviour": dict({"m_Script": script("TouchButtonB")},
                                  **{field: shared("WideButton" + state + "Material") for field, state in wide.items()}),
                "Renderer": {"m_Materials": [shared("WideButtonNormalMaterial")]},
                "Transform": {"m_LocalScale": vec(2, 1, 1)}, "Button": {"m_Layer": 0}})
    s.label("SkipLabel", "SKIP", vec(6.0, -3.9, -1.1), height=0.45)
    return s.objects


# --- the menu --------------------------------------------------------------------------------------

# The name of the store's special item, which its list shows without a buy button
# (GameTexts.ShopSpecialItemName).
SHOP_SPECIAL_ITEM = "MORE CREDITS"


def store_rows():
    """How many buy buttons each shop list makes: the progress store's items of its two arrays
    (unlockObjects for the Extras list, itemObjects for the list behind MORE), the special item
    aside."""
    store = json.load(open(os.path.join(PREFABS, "ProgressStore.json"), encoding="utf-8"))
    names = {o["id"]: o["with"].get("name") for o in store["objects"] if o.get("use") == "UnlockableItem"}
    prefs = next(o for o in store["objects"] if o.get("id") == "Prefs")["fields"]
    return {key: sum(1 for ref in prefs[key] if names.get(ref.split("/")[0]) != SHOP_SPECIAL_ITEM)
            for key in ("unlockObjects", "itemObjects")}


def menu():
    s = Scene()
    shop_rows = store_rows()
    s.add({"id": "RenderSettings", "class": "RenderSettings", "fields": {"m_AmbientLight": {"r": 0.35, "g": 0.35, "b": 0.4, "a": 1}}})
    views = ["View%d" % k for k in range(8)]
    for k, v in enumerate(views):
        s.game_object(v, "Menu View %d" % k, [], vec(view_x(k), 0, VIEW_Z), layer=0)
    nav = ["PlayPageButton", "ExtrasPageButton", "OptionsPageButton", "InfoPageButton", "ScoresPageButton", "HomeButton"]
    nav_text = ["PLAY", "EXTRAS", "OPTIONS", "INFO", "SCORES", "HOME"]
    # The page buttons, the back and next buttons, the credits and the notice ride on the camera.
    s.game_object("MenuCamera", "Menu Camera", [
        (20, "Lens", "Camera", {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.05, "g": 0.08, "b": 0.14, "a": 1},
                                "orthographic": True, "orthographic size": 10, "near clip plane": 0.3, "far clip plane": 100}),
        s.behaviour("KitInput", "UIManager", {"inputSource": 1, "dragThreshold": 8,
                                              "uiCameras": [{"camera": "Lens", "layerMask": 256, "maxDistance": "Infinity"}],
                                              "rayCamera": "Lens", "rayButtonName": "Fire1", "rayMaxDistance": "Infinity",
                                              "rayLayerMask": -1, "rayDragThreshold": 2,
                                              "defaultFont": shared("KitFontDefinition"),
                                              "defaultFontMaterial": shared("KitTextMaterial")})],
        vec(view_x(HOME), 0, VIEW_Z), tag="MainCamera", layer=0)
    on_camera = -VIEW_Z + SHOWN_Z
    # The buttons on the camera draw as one batch, at their depth.
    s.use("KitSpriteBatch", "CameraButtons", {"name": "Camera Buttons", "position": vec(0, 0, on_camera)}, "MenuCameraT")
    for i, (ident, text) in enumerate(zip(nav, nav_text)):
        s.button(ident, text, vec(-12.5 + 5.0 * i, -8.6, on_camera), "MenuCameraT", width=4.6, batch="CameraButtons")
    s.button("BackButton", "BACK", vec(-12.5, 8.6, on_camera), "MenuCameraT", width=4.6, batch="CameraButtons")
    s.button("NextButton", "NEXT", vec(12.5, 8.6, on_camera), "MenuCameraT", width=4.6, batch="CameraButtons")
    # The credits label is centred between BACK and NEXT, level with them, so it stays clear of both
    # and of MORE below NEXT however many digits it has.
    s.use("CreditsLabel", "CreditsLabel", {"position": vec(0, 8.6, on_camera)}, "MenuCameraT",
          set_={"Text": {"blockAnchor": 4, "justify": 1}})
    s.use("NoticePopup", "Notice", {"position": vec(0, 2, on_camera - 0.5)}, "MenuCameraT")

    s.game_object("Rig", "Menu Camera Rig", [
        s.behaviour("RigViews", "CameraRigB", {"views": [v + "T" for v in views], "cameraTransform": "MenuCameraT",
                                               "viewSpeed": 4}),
        s.behaviour("Navigator", "MenuPadNavigator", {
            "menuItems0": [b + "/Button" for b in nav], "menuItems1": ["LevelButtonA/Button", "NextButton/Button"],
            "menuItems2": ["LevelButtonB/Button", "BackButton/Button"], "menuItems3": ["HomeButton/Button"],
            "menuItems4": ["DetailLow/Control", "DetailMedium/Control", "DetailHigh/Control"],
            "menuItems5": ["HomeButton/Button"],
            # The shop screens: their way out and on, then a free slot for every row's buy button,
            # which the lists add as they build (screen 6 the Extras list, 7 the list behind MORE).
            "menuItems6": ["HomeButton/Button", "NextButtonAlt/Button"] + [None] * shop_rows["unlockObjects"],
            "menuItems7": ["BackButton/Button"] + [None] * shop_rows["itemObjects"],
            "menu6Count": 2, "menu7Count": 1, "menu6Scroller": "ShopList", "menu7Scroller": "ShopListAlt"})],
        vec(0, 0, 0), tag="CameraRig", layer=0)
    # Home: the title, a flashing lamp and the player's soldier pacing to and fro under a soft light.
    hx = view_x(HOME)
    s.label("Title", "TALMAR", vec(hx, 4, SHOWN_Z), height=3)
    s.label("Tagline", "HOLD THE ARENA", vec(hx, 1, SHOWN_Z), height=1)
    s.game_object("Lamp", "Flashing Lamp", [
        (33, "LampFilter", "MeshFilter", {"m_Mesh": shared("IconMesh")}),
        (23, "LampRenderer", "MeshRenderer", {"m_Materials": [shared("MenuLampMaterial")]}),
        s.behaviour("Flash", "FlashingLight", {})],
        vec(hx + 10, 4, SHOWN_Z), layer=0, scale=vec(1.5, 1.5, 1))
    s.game_object("LampLight", "Flashing Lamp Light", [
        (108, "LampLamp", "Light", {"m_Type": 2, "m_Color": {"r": 1, "g": 0.9, "b": 0.7, "a": 1}, "m_Intensity": 0.1,
                                    "m_Range": 85})], vec(0, 0, -1), "LampT", layer=0)
    # The walker is the soldier the player plays, seen from the side as it walks its two points.
    ends = [(hx - 8, WALKER_Y), (hx + 8, WALKER_Y)]
    for i, (x, y) in enumerate(ends):
        s.game_object("WalkPoint%d" % i, "Walk Point %d" % i, [], vec(x, y, SHOWN_Z), layer=0)
    s.use("PlayerModel", "Walker", {"suit": shared("SuitMaterial"), "skin": shared("SkinMaterial")},
          set_={"Model": {"m_Name": "Walker", "m_Component": [{"first": 4, "second": "Transform"},
                                                               {"first": 111, "second": "Animation"},
                                                               {"first": 114, "second": "Walk"}]},
                "Transform": {"m_LocalPosition": vec(ends[0][0], ends[0][1], SHOWN_Z)}})
    s.add({"id": "Walk", "class": "MonoBehaviour",
           "fields": {"m_GameObject": "Walker/Model", "m_Enabled": 1, "m_Script": script("PathWalker"),
                      "pathPoints": ["WalkPoint%dT" % i for i in range(len(ends))], "walkSpeed": 4,
                      "walkAnimation": "plain_run", "arriveDistance": 0.5}})
    s.game_object("MenuLight", "Menu Light", [
        (108, "MenuLightLamp", "Light", {"m_Type": 1, "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}, "m_Intensity": 0.5})],
        vec(hx, 0, -5), layer=0)
    # Play: the two levels, the second behind NEXT.
    s.button("LevelButtonA", "ARENA", vec(view_x(PLAY), 1, SHOWN_Z), width=9, height=2.4)
    s.label("PlayHint", "CHOOSE A LEVEL", vec(view_x(PLAY), 5, SHOWN_Z))
    s.button("LevelButtonB", "DEPOT", vec(view_x(PLAY_NEXT), 1, SHOWN_Z), width=9, height=2.4)
    s.label("PlayNextHint", "CHOOSE A LEVEL", vec(view_x(PLAY_NEXT), 5, SHOWN_Z))
    # Scores: the list with its loading indicator and status label under the panel the loader shows.
    sx = view_x(SCORES)
    s.game_object("ScoresPanel", "Scores Panel", [], vec(sx, 0, SHOWN_Z))
    s.label("ScoresTitle", "BEST PLAYERS", vec(0, 7, 0), "ScoresPanelT")
    s.game_object("ScoreList", "Score List", [
        s.behaviour("ScoreListScroll", "UIScrollingList", {"orientation": 1, "direction": 0, "snapToItems": False,
                                                           "viewSize": {"x": SCORE_LIST_WIDTH, "y": 1.2},
                                                           "itemSpacing": 0.02, "spaceAtEnds": True}),
        s.behaviour("ScoreLoader", "ScoreBoardLoader", {"rowTemplate": shared("MenuScoreRowPrefab/Row"),
                                                        "indicatorA": "ScoresLoading", "statusLabel": "ScoresStatus",
                                                        "urlFormat": ""})],
        vec(0, -0.5, 0), "ScoresPanelT", scale=vec(LIST_SCALE, LIST_SCALE, 1))
    # Under the two blank rows of a board without players: why it has none.
    s.label("ScoresStatus", "", vec(0, -1.5, 0), "ScoresPanelT", height=0.8)
    s.label("ScoresLoading", "LOADING", vec(sx, -6.5, SHOWN_Z), height=0.8)
    # Options: the detail selector's three radio buttons, its lock hint and the links.
    ox = view_x(OPTIONS)
    s.game_object("OptionsPanel", "Options Panel", [], vec(ox, 0, SHOWN_Z))
    s.label("OptionsTitle", "DETAIL", vec(0, 7, 0), "OptionsPanelT")
    options = ["DetailLow", "DetailMedium", "DetailHigh"]
    s.game_object("DetailSelector", "Detail Selector", [
        s.behaviour("Selector", "DetailLevelSelector", {"lowButton": "DetailLow/Control", "mediumButton": "DetailMedium/Control",
                                                       "highButton": "DetailHigh/Control", "lockHint": "DetailLockHint"})],
        vec(ox, 0, SHOWN_Z))
    # Each option's word is its radio's own label: a tap on the word chooses the option (the radio's
    # hit box takes in its label), and a locked option's LOCKED takes the word's place.
    for i, (ident, text) in enumerate(zip(options, ["LOW", "MEDIUM", "HIGH"])):
        y = 4 - 2.5 * i
        s.use("KitRadio", ident, {"name": ident, "position": vec(-4, y, 0), "width": 1.6, "height": 1.6,
                                  "material": shared("KitValuesMaterial")}, "DetailSelectorT",
              set_={"Script": {"label": ident + "LabelS", "text": text, "m_fitColliderToText": True}})
        s.label(ident + "Label", text, vec(-2.5, y, 0), "DetailSelectorT", anchor=3)
    s.label("DetailLockHint", "HIGHER DETAIL NEEDS A NEWER DEVICE", vec(0, -3.5, 0), "DetailSelectorT", height=0.6)
    links = ["LinkButton1", "LinkButton2", "LinkButton3", "LinkButton4"]
    for i, (ident, text) in enumerate(zip(links, ["SITE", "NEWS", "HELP", "MORE"])):
        s.button(ident, text, vec(ox - 9 + 6 * i, -5.6, SHOWN_Z), width=5)
    # Info: the controls and the version.
    ix = view_x(INFO)
    info_lines = ["LEFT STICK: WALK", "RIGHT STICK: AIM AND FIRE", "USE: BUY AT STATIONS AND CRATES",
                  "PAUSE: MENU AND RESTART", "VERSION 0.1.0"]
    s.game_object("InfoPanel", "Info Panel", [], vec(ix, 0, SHOWN_Z))
    for i, text in enumerate(info_lines):
        s.label("InfoLine%d" % i, text, vec(0, 5 - 2.2 * i, 0), "InfoPanelT", height=0.9)
    # Extras: the store's two lists, the second behind MORE.
    for view, ident, cls in ((EXTRAS, "ShopList", "ShopList"), (EXTRAS_NEXT, "ShopListAlt", "ShopListAlt")):
        s.game_object(ident, ident.replace("List", " List").replace("Alt", " Alt"), [
            s.behaviour(ident + "Scroll", "UIScrollingList", {"orientation": 1, "direction": 0, "snapToItems": False,
                                                              "viewSize": {"x": 1.3, "y": 1.2}, "itemSpacing": 0.02,
                                                              "spaceAtEnds": True}),
            s.behaviour(ident + "Builder", cls, {"rowTemplate": shared("MenuShopRowPrefab/Group")})],
            vec(view_x(view), 0.5, SHOWN_Z), scale=vec(LIST_SCALE, LIST_SCALE, 1))
    s.button("NextButtonAlt", "MORE", vec(view_x(EXTRAS) + 10, 7.2, SHOWN_Z), width=4.6)
    s.label("ExtrasTitle", "UPGRADES", vec(view_x(EXTRAS) - 4, 7.2, SHOWN_Z))

    s.game_object("MainMenu", "Main Menu", [
        s.behaviour("Menu", "MainMenu", {
            "levelButtonA": "LevelButtonA/Button", "levelButtonB": "LevelButtonB/Button", "homeButton": "HomeButton/Button",
            "backButton": "BackButton/Button", "nextButton": "NextButton/Button", "nextButtonAlt": "NextButtonAlt/Button",
            "infoPanel": "InfoPanel", "optionsPanelA": "OptionsPanel",
            "linkButton1": "LinkButton1/Button", "linkButton2": "LinkButton2/Button", "linkButton3": "LinkButton3/Button",
            "linkButton4": "LinkButton4/Button",
            "playPageButton": "PlayPageButton/Button", "extrasPageButton": "ExtrasPageButton/Button",
            "optionsPageButton": "OptionsPageButton/Button", "infoPageButton": "InfoPageButton/Button",
            "scoresPageButton": "ScoresPageButton/Button", "extrasPanelA": "ShopList", "extrasPanelB": "ShopListAlt",
            "detailSelectorObject": "DetailSelector", "scoresPanel": "ScoresPanel", "scoresLoaderObject": "ScoreList",
            "creditsLabelObject": "CreditsLabel/Label",
            "slidePositionA": vec(0, 0, 0), "slidePositionB": vec(0, 0, 0), "slidePositionC": vec(0, 0, 0),
            "shownDepth": SHOWN_Z, "hiddenDepth": -0.3})],
        vec(0, 0, 0), tag="MainMenu", layer=0)
    s.use("ProgressStore", "Progress", {"creditsLabel": "CreditsLabel/Label"})
    s.game_object("Setup", "Input Setup", [s.behaviour("Input", "InputSetup", {}),
                                            s.behaviour("Orientation", "OrientationSetup", {})], layer=0)
    return s.objects


# --- the results panel ----------------------------------------------------------------------------

def results_panel():
    """The end-of-game panel as a template, in front of a level's HUD camera (orthographic size 10 from z = -50:
    16 view points a unit): an opaque cover over the whole view that stops the pointer, the four
    statistics with their pulses, the name panel (the kit text field NameField, SubmitNameButton,
    SkipNameButton), the message label, ContinueButton, RetryButton and ResultsQuitButton in the name
    panel's place once it closes, and the title, which is the badge that pulses. A level takes it
    with one use entry (with the KitButton and KitTextField templates listed)."""
    s = Scene()
    s.game_object("Panel", "Results Panel", [
        s.behaviour("Results", "ResultsPanel", {
            "labelScore": "ScoreValue", "labelWaves": "WavesValue", "labelRatio": "RatioValue", "labelCash": "CashValue",
            "namePanel": "NamePanel", "nameField": "NameField/Control", "messageLabel": "Message", "badge": "Title",
            "postAddress": ""})],
        "$position", tag="Results")
    # The cover hides the level and its HUD (every aspect from 4:3 to 16:9) and keeps their buttons
    # from the pointer while the panel shows.
    s.game_object("Cover", "Results Cover", [
        (33, "CoverFilter", "MeshFilter", {"m_Mesh": shared("IconMesh")}),
        (23, "CoverRenderer", "MeshRenderer", {"m_Materials": [shared("OverlayMaterial")]}),
        (65, "CoverCollider", "BoxCollider", {"m_IsTrigger": True, "m_Size": vec(1, 1, 0.01)})],
        vec(0, 3.2, 4), "PanelT", scale=vec(40, 22, 1))
    s.game_object("Backdrop", "Results Backdrop", [
        (33, "BackdropFilter", "MeshFilter", {"m_Mesh": shared("IconMesh")}),
        (23, "BackdropRenderer", "MeshRenderer", {"m_Materials": [shared("PauseBackdropMaterial")]})],
        vec(0, 3.2, 2), "PanelT", scale=vec(16, 12, 1))
    s.label("Title", "GAME OVER", vec(0, 8, 0), "PanelT", height=1.2)
    for i, (key, caption) in enumerate((("Waves", "WAVES"), ("Score", "SCORE"), ("Ratio", "HITS"), ("Cash", "CASH"))):
        y = 6.4 - 1.1 * i
        s.label(key + "Caption", caption, vec(-6.5, y, 0), "PanelT", height=0.8, anchor=3)
        s.label(key + "Value", "0", vec(-1.5, y, 0), "PanelT", height=0.8, anchor=3)
        # One pop as the credits label pops (Prefabs/CreditsLabel.json): a pulse stops where it is
        # when its time is up, and 0.31 s is one swell and fall of 0.15 s each, ending back at 1.
        s.add({"id": key + "Pulse", "class": "MonoBehaviour",
               "fields": {"m_GameObject": key + "Value", "m_Enabled": 1, "m_Script": script("ScalePulse"),
                          "minScale": 1, "maxScale": 1.3, "pulseSpeed": 2, "resetToMin": True, "pulseDuration": 0.31}})
        next(o for o in s.objects if o["id"] == key + "Value")["fields"]["m_Component"].append(
            {"first": 114, "second": key + "Pulse"})
    s.game_object("NamePanel", "Name Panel", [], vec(0, 1.6, 0), "PanelT")
    s.label("NameCaption", "NAME", vec(-6.5, 0, 0), "NamePanelT", height=0.7, anchor=3)
    # The field's label is its own, sized like the panel's other texts: a label the field made itself
    # would match the screen's pixels, 37-pixel lines in a 22-pixel field. It stands at the text
    # area's left, its line in the field's middle; the caret is as tall as the line.
    s.use("KitTextField", "NameField", {"name": "NameField", "position": vec(1, 0, 0), "width": 8, "height": 1.4,
                                        "material": shared("KitValuesMaterial"), "maxLength": 12}, "NamePanelT",
          {"Transform": {"m_Children": ["NameTextT"]},
           "Script": {"label": "NameTextS", "margins": vec2(0.3, 0), "caretSize": vec2(0.12, 0.8)}})
    s.game_object("NameText", "NameText", [
        (33, "NameTextF", "MeshFilter", {}),
        (23, "NameTextR", "MeshRenderer", {"m_Materials": [shared("KitTextMaterial")]}),
        s.behaviour("NameTextS", "SpriteText", {"fontAsset": shared("KitFontDefinition"), "text": "", "textHeight": 0.7,
                                                "depthOffset": -0.1, "blockAnchor": 0, "justify": 0, "multiline": False,
                                                "dropMissingGlyphs": True, "colorTagsEnabled": False})],
        vec(-3.7, 0.35, 0))
    next(o for o in s.objects if o["id"] == "NameTextT")["fields"]["m_Father"] = "NameField/Transform"
    s.button("SubmitNameButton", "SEND", vec(-2.4, -3.2, 0), "NamePanelT", width=4.4, height=1.4, tag="SubmitNameButton")
    s.button("SkipNameButton", "SKIP", vec(2.4, -3.2, 0), "NamePanelT", width=4.4, height=1.4, tag="SkipNameButton")
    s.label("Message", "", vec(0, 0, 0), "PanelT", height=0.7)
    # Once the name panel closes, the level buttons take the row of SEND and SKIP, inside the panel.
    for i, (ident, text) in enumerate((("ContinueButton", "SHOP"), ("RetryButton", "RETRY"), ("ResultsQuitButton", "MENU"))):
        s.button(ident, text, vec(-4.8 + 4.8 * i, -1.6, 0), "PanelT", width=4.4, height=1.4, tag=ident)
    return {"template": "ResultsPanel", "parameters": {"position": {"default": vec(0, -3.2, -45)}}, "root": "Panel",
            "objects": s.objects}


RESULTS_TEMPLATES = ["Prefabs/KitButton.json", "Prefabs/KitTextField.json", "Prefabs/ResultsPanel.json"]


def results_use(level):
    return {"addTo": level, "templates": RESULTS_TEMPLATES}, [{"use": "ResultsPanel", "id": "Results"}]


def main():
    _textures.write_png(os.path.join(TEXTURES, "menu-lamp.png"), 64, 64, menu_lamp, channels=4)
    _textures.write_png(os.path.join(TEXTURES, "touch-button-wide.png"), 128, 64, wide_button_face, channels=4)
    write_json(os.path.join(PREFABS, "MenuShopRow.json"), shop_row())
    write_json(os.path.join(PREFABS, "MenuScoreRow.json"), score_row())
    write_json(os.path.join(PREFABS, "ResultsPanel.json"), results_panel())
    # The practice level is the file level3, the arena level1; Depot's generator takes the same
    # one use entry into its level.
    for name, level in (("resultsPractice.json", "level3"), ("resultsArena.json", "level1")):
        head, objects = results_use(level)
        write_description(os.path.join(DATA, name), head, objects)
    write_description(os.path.join(DATA, "menuAssets.json"),
                      {"addTo": SHARED, "templates": ["Prefabs/MenuShopRow.json", "Prefabs/MenuScoreRow.json"]}, assets())
    write_description(os.path.join(DATA, "Intro.json"),
                      {"file": "level7", "templates": ["Prefabs/GameAtlasSprite.json", "Prefabs/TouchButtonProp.json"]}, intro())
    write_description(os.path.join(DATA, "Menu.json"),
                      {"file": "level8", "templates": ["Prefabs/KitButton.json", "Prefabs/KitBatchedButton.json",
                                                       "Prefabs/KitSpriteBatch.json", "Prefabs/KitRadio.json",
                                                       "Prefabs/CreditsLabel.json", "Prefabs/NoticePopup.json",
                                                       "Prefabs/UnlockableItem.json", "Prefabs/ProgressStore.json",
                                                       "Prefabs/PlayerModel.json"]}, menu())


if __name__ == "__main__":
    main()
