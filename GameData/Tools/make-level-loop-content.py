#!/usr/bin/env python3
"""Makes the level loop's generated content (committed beside the descriptions): the 24 numbered
help pages (Textures/Help/help-page-NN.png), the intermission's three backdrops, the overlays'
picture (Textures/pause-backdrop.png, also the results panel's), the pause menu's cover
(Textures/pause-cover.png), the repair hint's progress clip packed into its own small atlas
(Textures/repair-atlas.png) with the template that carries its frame records (Prefabs/RepairHintSprite.json), and the
descriptions of these textures and their materials (levelLoopAssets.json, added to the shared
assets).

Run from anywhere: python3 GameData/Tools/make-level-loop-content.py
"""
import json
import os

from sibling import load_tool

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")
TEXTURES = os.path.join(DATA, "Textures")

_textures = load_tool("game_textures", "make-game-textures.py")
_atlas = load_tool("game_atlas", "make-game-atlas.py")
write_png, coverage = _textures.write_png, _textures.coverage

PAGE_COUNT = 24
BACKDROP_COUNT = 3

# A 3 x 5 pixel font of the ten digits, one string of 15 cells per digit, row by row.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]

# The same font's letters and the few signs the help texts use (the digits as above).
LETTERS = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "101111111101101", "N": "110101101101101", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", " ": "000000000000000", "-": "000000111000000",
    ".": "000000000000010", ",": "000000000010100", ":": "000010000010000", "/": "001001010100100",
    "!": "010010010000010",
}

# The colour of each chain's header stripe, by page index (the index the help overlay's table uses).
CHAIN_COLOURS = [(80, 150, 230), (230, 150, 60), (90, 200, 110), (200, 90, 200), (220, 210, 80), (90, 210, 210)]


def page_colour(index):
    return CHAIN_COLOURS[index % len(CHAIN_COLOURS)]


def digit_on(text, x, y, left, top, scale):
    """Whether pixel (x, y) falls on the digits of text drawn at (left, top), each cell scale wide."""
    for k, ch in enumerate(text):
        gx = int((x - left - k * 4 * scale) // scale)
        gy = int((y - top) // scale)
        if 0 <= gx < 3 and 0 <= gy < 5 and x >= left + k * 4 * scale and DIGITS[int(ch)][gy * 3 + gx] == "1":
            return True
    return False


def glyph(ch):
    return DIGITS[int(ch)] if ch.isdigit() else LETTERS[ch]


def text_on(text, x, y, left, top, scale):
    """Whether pixel (x, y) falls on the text drawn at (left, top) in the 3 x 5 font, each cell scale
    wide, one cell between characters."""
    k = int((x - left) // (4 * scale))
    if x < left or y < top or k >= len(text):
        return False
    gx = int((x - left - k * 4 * scale) // scale)
    gy = int((y - top) // scale)
    return gx < 3 and gy < 5 and glyph(text[k])[gy * 3 + gx] == "1"


def text_page(title, lines, colour):
    """A help page that says its text, 128 x 64: the panel of the numbered pages with the title in
    its stripe (white) and up to six lines below it (light grey)."""
    def pixel(x, y):
        if x < 2 or x > 125 or y < 2 or y > 61:
            return (200, 205, 215, 255)
        if y < 12:
            return (250, 250, 250, 255) if text_on(title, x, y, 5, 4, 1) else colour + (255,)
        for row, line in enumerate(lines):
            if text_on(line, x, y, 5, 15 + row * 8, 1):
                return (225, 228, 235, 255)
        return (24, 28, 36, 235)
    return pixel


def check_text(title, lines):
    """Refuses a page the panel cannot draw: more than six lines, a line wider than the page (30
    characters) or a character the font lacks."""
    if len(lines) > 6:
        raise ValueError("help page %r: %d lines, at most 6" % (title, len(lines)))
    for line in [title] + list(lines):
        if len(line) > 30 or any(not ch.isdigit() and ch not in LETTERS for ch in line):
            raise ValueError("help text %r: at most 30 characters of A-Z, 0-9 and %r" % (line, "".join(LETTERS)))


def write_text_pages(prefix, pages, folder=os.path.join(TEXTURES, "Help")):
    """Writes <prefix>-N.png for each (title, lines) page, each in its chain colour by position. A
    line wider than the page (30 characters) or a character the font lacks is refused."""
    os.makedirs(folder, exist_ok=True)
    for index, (title, lines) in enumerate(pages):
        check_text(title, lines)
        write_png(os.path.join(folder, "%s-%d.png" % (prefix, index)), 128, 64,
                  text_page(title, lines, page_colour(index)), channels=4)


# The help overlay's 24 pages, by image index (HudController's page table names which page shows
# which image; where a page has two, the higher index is the one shown with a game pad connected).
# Each is a title and up to six lines of at most 30 characters. The arena's help trigger opens
# chain A (images 18, 0 or 19, 1, 2 or 20), the practice level's wave chain C (7, 8, 9; Depot
# gives its own three), and the milestone (17) and play-time (23) pages come by themselves.
HELP_PAGES = [
    # 0: chain A, page 2, with the touch controls.
    ("MOVE AND FIRE", ["LEFT STICK: WALK", "RIGHT STICK: TURN AND FIRE", "FIRE: FIRE WITHOUT TURNING",
                       "SWAP: CHANGE WEAPONS", "PAUSE: STOP THE GAME", "NEXT: TURN THESE PAGES"]),
    # 1: chain A, page 3.
    ("BARRICADES", ["ENEMIES BREAK THE BARRICADES", "ON THEIR WAY IN.", "STAND AT A BROKEN ONE TO",
                    "REPAIR IT: ITS BAR FILLS UP,", "IT STANDS AGAIN AND THE", "REPAIR EARNS CASH."]),
    # 2: chain A, page 4, with the touch controls.
    ("CASH AND STATIONS", ["EVERY KILL EARNS CASH.", "WALK UP TO A WEAPON STATION:", "THE USE BUTTON SHOWS WHAT IT",
                           "SELLS AND ITS PRICE. TAP IT", "TO BUY A GUN OR ITS AMMO.", ""]),
    # 3: chain B, page 1.
    ("TRAPS", ["A TRAP SWITCH ON THE FLOOR", "SETS OFF ITS TRAP: BLADES,", "FIRE, SPARKS OR THE TURRET,",
               "WHICH FIRES BY ITSELF FOR A", "WHILE. LURE THE ENEMIES INTO", "THEM."]),
    # 4: chain B, page 2, with the touch controls.
    ("THE GATE", ["A GATE LEADS TO THE NEXT", "ZONE. STAND AT IT AND TAP THE", "USE BUTTON TO OPEN IT WHEN",
                  "YOU HAVE ITS PRICE IN CASH.", "NEW ZONES BRING NEW SPAWN", "POINTS AND MORE ROOM."]),
    # 5: chain B, page 3.
    ("CRATES", ["A WEAPON CRATE HANDS OVER A", "RANDOM GUN YOU DO NOT CARRY.", "IT COSTS CREDITS OR CASH,",
                "AS ITS CAPTION SAYS, AND", "MOVES TO ANOTHER SPOT AFTER", "EVERY SALE."]),
    # 6: chain B, page 4.
    ("POWER-UPS", ["A FALLEN ENEMY MAY DROP ONE.", "WALK UNDER IT TO TAKE IT:", "SLOW TIME, FULL AMMO OR A",
                   "BOOST. IT BLINKS BEFORE IT", "GOES, TWELVE SECONDS AFTER", "IT FELL."]),
    # 7: chain C, page 1: the practice level.
    ("PRACTICE", ["A SHORT FIRST WAVE TO LEARN", "THE CONTROLS. THE ENEMIES", "COME IN AT THE CORNERS OF",
                  "THE ZONE YOU STAND IN.", "LEFT STICK WALKS, RIGHT STICK", "TURNS AND FIRES."]),
    # 8: chain C, page 2.
    ("BETWEEN THE WAVES", ["A BREAK COMES AFTER EACH WAVE:", "ITS BANNER COUNTS DOWN TO THE", "NEXT. USE IT TO REPAIR",
                           "BARRICADES AND TO BUY AT THE", "STATIONS. AN INTERMISSION", "COMES AFTER LATER WAVES."]),
    # 9: chain C, page 3.
    ("WHEN YOU FALL", ["THE RESULTS SHOW YOUR WAVES,", "SCORE, HITS AND CASH.", "TYPE A NAME AND SEND IT TO",
                       "THE SCORE LIST, OR SKIP.", "THEN SHOP, RETRY OR GO BACK", "TO THE MENU."]),
    # 10: chain D, page 1.
    ("HEALTH AND ARMOR", ["THE RED BAR AT THE TOP IS", "YOUR HEALTH, THE THIN ONE", "UNDER IT YOUR ARMOR, WHICH",
                          "TAKES THE BLOWS FIRST.", "KEEP MOVING: ENEMIES HIT", "WHAT STANDS STILL."]),
    # 11: chain D, page 2, with the touch controls.
    ("WEAPONS", ["YOU CARRY TWO GUNS. SWAP", "CHANGES THEM OVER. THE COUNT", "BESIDE THE GUN IS ITS AMMO:",
                 "IN THE GUN / IN RESERVE.", "BUY MORE AMMO AT THE GUNS", "OWN STATION."]),
    # 12: chain D, page 3.
    ("SCORE AND CASH", ["CASH PAYS IN THE LEVEL: KILLS", "AND REPAIRS EARN IT, THE", "STATIONS, THE GATE AND THE",
                        "CRATE TAKE IT. YOUR SCORE", "COUNTS THE KILLS OF THE RUN.", ""]),
    # 13: chain E, page 1.
    ("CREDITS", ["CREDITS STAY FROM RUN TO RUN.", "SPEND THEM IN THE MENU UNDER", "EXTRAS ON UPGRADES: MORE",
                 "AMMO, ARMOR, CASH, SPEED,", "STRONGER TRAPS AND MORE.", ""]),
    # 14: chain E, page 2.
    ("THE MENU", ["PLAY: ARENA, OR DEPOT BEHIND", "NEXT. OPTIONS: THE DETAIL.", "INFO: THE CONTROLS.",
                  "SCORES: THE BEST PLAYERS.", "MENU IN A LEVEL LEADS BACK", "HERE."]),
    # 15: chain F, page 1.
    ("THE INTERMISSION", ["FROM WAVE 5 A LONGER REST", "COMES BETWEEN THE WAVES.", "ITS COUNTDOWN SHOWS WHEN THE",
                          "NEXT WAVE STARTS. THE GAME", "WAITS WHILE IT SHOWS.", ""]),
    # 16: chain F, page 2.
    ("RESTART", ["RESTART AT THE TOP PLAYS THE", "LEVEL AGAIN FROM ITS FIRST", "WAVE. MENU LEAVES IT.",
                 "PAUSE, THEN QUIT, ALSO LEADS", "TO THE MENU.", ""]),
    # 17: the milestone page.
    ("WELL READ", ["YOU HAVE TURNED MANY PAGES.", "THE REST YOU LEARN BY", "PLAYING: HOLD THE ZONE, MEND",
                   "THE BARRICADES, BUY BETTER", "GUNS. GOOD LUCK!", ""]),
    # 18: chain A, page 1: what the arena asks.
    ("HOLD THE ARENA", ["ENEMIES COME IN WAVES AT THE", "CORNERS OF THE ZONE YOU", "STAND IN. A BREAK COMES",
                        "BEFORE EACH WAVE: ITS BANNER", "COUNTS DOWN. STAY ALIVE AS", "LONG AS YOU CAN."]),
    # 19: chain A, page 2, with a game pad.
    ("MOVE AND FIRE", ["LEFT STICK: WALK", "RIGHT STICK: TURN AND FIRE", "BUTTON 7: CHANGE WEAPONS",
                       "BUTTON 3: PAUSE", "BUTTON 5: TURN THESE PAGES", ""]),
    # 20: chain A, page 4, with a game pad.
    ("CASH AND STATIONS", ["EVERY KILL EARNS CASH.", "WALK UP TO A WEAPON STATION:", "ITS CAPTION SHOWS WHAT IT",
                           "SELLS AND ITS PRICE. BUTTON 6", "BUYS A GUN OR ITS AMMO.", ""]),
    # 21: chain B, page 2, with a game pad.
    ("THE GATE", ["A GATE LEADS TO THE NEXT", "ZONE. STAND AT IT AND PRESS", "BUTTON 6 TO OPEN IT WHEN",
                  "YOU HAVE ITS PRICE IN CASH.", "NEW ZONES BRING NEW SPAWN", "POINTS AND MORE ROOM."]),
    # 22: chain D, page 2, with a game pad.
    ("WEAPONS", ["YOU CARRY TWO GUNS. BUTTON 7", "CHANGES THEM OVER. THE COUNT", "BESIDE THE GUN IS ITS AMMO:",
                 "IN THE GUN / IN RESERVE.", "BUY MORE AMMO AT THE GUNS", "OWN STATION."]),
    # 23: the play-time page.
    ("TIME FOR A REST", ["YOU HAVE PLAYED FOR FIVE", "MINUTES. PAUSE STOPS THE", "GAME WHENEVER YOU NEED IT,",
                          "AND RESUME GOES ON WHERE YOU", "LEFT IT.", ""]),
]


def help_page(index):
    """One help page, 128 x 64: its text (HELP_PAGES) on the panel of the text pages, in its stripe
    colour."""
    title, lines = HELP_PAGES[index]
    return text_page(title, [line for line in lines if line], page_colour(index))


def backdrop(index):
    """An intermission backdrop, 128 x 64: a dusk sky whose hue shifts per picture over a dark
    skyline of the arena's walls."""
    tints = [(40, 60, 120), (110, 50, 60), (40, 100, 80)]
    r0, g0, b0 = tints[index % len(tints)]

    def pixel(x, y):
        sky = y / 64.0
        skyline = 44 + 6 * ((x // 16 + index) % 3)
        if y > skyline:
            return (20, 18, 22)
        return (int(r0 + 80 * sky), int(g0 + 40 * sky), int(b0 + 30 * sky))
    return pixel


def pause_backdrop(x, y):
    """The overlays' picture (the help's, the intermission's and the results panel's), 64 x 64: a
    dark panel with a light frame. It is opaque: a modal panel covers what lies under it, so no
    text of the HUD shows through."""
    if x < 2 or x > 61 or y < 2 or y > 61:
        return (210, 215, 225, 255)
    return (10, 12, 18, 255)


# The pause menu's cover: a picture over the whole HUD view and beyond (its size in the HUD's
# units), the panel a box in it (its centre and size), drawn at PAUSE_COVER_PIXELS.
PAUSE_COVER_SIZE = (40.0, 22.0)
PAUSE_PANEL_CENTRE, PAUSE_PANEL_SIZE, PAUSE_PANEL_FRAME = (0.0, 0.5), (12.0, 10.0), 0.3
PAUSE_COVER_PIXELS = (512, 256)


def pause_cover(x, y):
    """The pause menu's backdrop: the panel, an opaque dark box in a light frame, amid a dark veil
    over the rest of the view. The whole picture is the cover: the paused game shows dimmed
    through the veil, and nothing of the HUD under it takes a touch (PAUSE, above it, resumes)."""
    units_x = PAUSE_COVER_SIZE[0] / PAUSE_COVER_PIXELS[0]
    units_y = PAUSE_COVER_SIZE[1] / PAUSE_COVER_PIXELS[1]
    # The pixel's centre in the HUD's units from the panel's centre (y up).
    ux = (x + 0.5) * units_x - PAUSE_COVER_SIZE[0] / 2 - PAUSE_PANEL_CENTRE[0]
    uy = PAUSE_COVER_SIZE[1] / 2 - (y + 0.5) * units_y - PAUSE_PANEL_CENTRE[1]
    # Signed distance (in pixels, negative inside) from the panel's outer edge and its frame.
    outside = max(abs(ux) - PAUSE_PANEL_SIZE[0] / 2, abs(uy) - PAUSE_PANEL_SIZE[1] / 2) / units_x
    inner = outside + PAUSE_PANEL_FRAME / units_x
    veil, frame, panel = (0, 0, 0, 150), (210, 215, 225, 255), (10, 12, 18, 255)
    if outside > 0.5:
        return veil
    if inner > 0.5:
        return mix(frame, veil, coverage(outside) / 255.0)
    return mix(panel, frame, coverage(inner) / 255.0)


def mix(a, b, share):
    """a where share is 1, b where it is 0."""
    return tuple(int(round(p * share + q * (1 - share))) for p, q in zip(a, b))


def repair_frame(quarters):
    """One frame of the repair progress, 64 x 16: a wrench-yellow fill over the given quarters of a
    dark frame, with ticks between the quarters."""
    def shade(x, y):
        if x < 2 or x > 62 or y < 2 or y > 14:
            return (35, 30, 25, 255)
        if int(x - 2) % 15 == 14:
            return (20, 20, 20, 255)
        if x - 2 < quarters * 15:
            return (240, 190, 50, 255)
        return (70, 65, 60, 190)
    return _atlas.picture(64, 16, shade)


def repair_atlas():
    """Packs the five progress frames (0 to 4 quarters) and answers the atlas sprite template."""
    pictures = [repair_frame(q) for q in range(5)]
    width, height, places = _atlas.pack(pictures)
    atlas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    frames = []
    for i, pic in enumerate(pictures):
        px, py = places[i]
        h, w = len(pic), len(pic[0])
        for y in range(h):
            atlas[py + y][px:px + w] = pic[y]
        frames.append({"uvRect": {"x": px / width, "y": 1 - (py + h) / height, "width": w / width, "height": h / height},
                       "sizeFactor": {"x": 0.5, "y": 0.5}, "trimTopLeft": {"x": -1, "y": 1},
                       "trimBottomRight": {"x": 1, "y": -1}})
    _atlas.write_rgba_png(os.path.join(TEXTURES, "repair-atlas.png"), width, height, atlas)
    # Clip 0 holds the frames at rate 0, so it stands still on the frame the hint chooses.
    clip = {"clipName": "Repair progress", "frames": frames, "frameRate": 0, "loopCount": 0,
            "pingPong": False, "endAction": 0}
    return {
        "template": "RepairHintSprite",
        "parameters": {"name": {"default": "Repair Hint"}, "position": {}, "width": {"default": 4},
                       "height": {"default": 1}, "material": {}},
        "root": "Sprite",
        "objects": [
            {"id": "Sprite", "class": "GameObject",
             "fields": {"m_Name": "$name", "m_Layer": 8, "m_IsActive": True,
                        "m_Component": [{"first": 4, "second": "Transform"}, {"first": 23, "second": "Renderer"},
                                        {"first": 114, "second": "Script"}, {"first": 114, "second": "Hint"}]}},
            {"id": "Transform", "class": "Transform", "fields": {"m_GameObject": "Sprite", "m_LocalPosition": "$position"}},
            {"id": "Renderer", "class": "MeshRenderer", "fields": {"m_GameObject": "Sprite", "m_Materials": ["$material"]}},
            {"id": "Script", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Sprite", "m_Enabled": 1,
                        "m_Script": {"file": "sharedassets0.assets", "id": "AtlasSprite"},
                        "quadWidth": "$width", "quadHeight": "$height", "pivot": 4,
                        "playOnStart": 0, "defaultClipIndex": 0, "staticRecord": frames[0], "clipDefs": [clip]}},
            {"id": "Hint", "class": "MonoBehaviour",
             "fields": {"m_GameObject": "Sprite", "m_Enabled": 1,
                        "m_Script": {"file": "sharedassets0.assets", "id": "RepairHint"}}},
        ],
    }


def tinted(identifier, name, texture, alpha=1.0, shader="TintedPictureShader"):
    return {"id": identifier, "class": "Material",
            "fields": {"m_Name": name, "m_Shader": shader,
                       "m_SavedProperties": {"m_TexEnvs": [{"first": {"name": "_MainTex"},
                                                            "second": {"m_Texture": texture, "m_Scale": {"x": 1, "y": 1},
                                                                       "m_Offset": {"x": 0, "y": 0}}}],
                                             "m_Floats": [],
                                             "m_Colors": [{"first": {"name": "_Color"},
                                                           "second": {"r": 1, "g": 1, "b": 1, "a": alpha}}]}}}


def texture(identifier, path):
    return {"id": identifier, "class": "Texture2D", "import": {"importer": "texture", "path": path}}


def assets_description():
    objects = []
    for i in range(PAGE_COUNT):
        objects.append(texture("HelpPage%02d" % i, "Textures/Help/help-page-%02d.png" % i))
    for i in range(BACKDROP_COUNT):
        objects.append(texture("IntermissionBackdrop%d" % i, "Textures/intermission-backdrop-%d.png" % i))
    objects.append(texture("PauseBackdropTexture", "Textures/pause-backdrop.png"))
    objects.append(texture("PauseCoverTexture", "Textures/pause-cover.png"))
    objects.append(texture("RepairAtlasTexture", "Textures/repair-atlas.png"))
    objects.append(tinted("HelpPageMaterial", "HelpPage", "HelpPage00"))
    objects.append(tinted("IntermissionBackdropMaterial", "IntermissionBackdrop", "IntermissionBackdrop0"))
    objects.append(tinted("PauseBackdropMaterial", "PauseBackdrop", "PauseBackdropTexture"))
    objects.append(tinted("PauseCoverMaterial", "PauseCover", "PauseCoverTexture"))
    objects.append(tinted("OverlayMaterial", "Overlay", "PauseBackdropTexture"))
    objects.append(tinted("RepairAtlasMaterial", "RepairAtlas", "RepairAtlasTexture", shader="KitSpriteShader"))
    return {"addTo": "sharedassets0.assets", "objects": objects}


def main():
    os.makedirs(os.path.join(TEXTURES, "Help"), exist_ok=True)
    assert len(HELP_PAGES) == PAGE_COUNT
    for i in range(PAGE_COUNT):
        check_text(*HELP_PAGES[i])
        write_png(os.path.join(TEXTURES, "Help", "help-page-%02d.png" % i), 128, 64, help_page(i), channels=4)
    for i in range(BACKDROP_COUNT):
        write_png(os.path.join(TEXTURES, "intermission-backdrop-%d.png" % i), 128, 64, backdrop(i))
    write_png(os.path.join(TEXTURES, "pause-backdrop.png"), 64, 64, pause_backdrop, channels=4)
    write_png(os.path.join(TEXTURES, "pause-cover.png"), PAUSE_COVER_PIXELS[0], PAUSE_COVER_PIXELS[1], pause_cover, channels=4)
    with open(os.path.join(DATA, "Prefabs", "RepairHintSprite.json"), "w") as f:
        json.dump(repair_atlas(), f, indent=1)
        f.write("\n")
    with open(os.path.join(DATA, "levelLoopAssets.json"), "w") as f:
        json.dump(assets_description(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
