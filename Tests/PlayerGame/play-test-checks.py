#!/usr/bin/env python3
"""Checks of the play test driver (play-test.py) without the player: its scenario reader over good and
damaged files, its PNG reader over damaged files, the golden rule, the ordered milestones and the
clean-run rules, the summary line, the loopback web services' answers (a picture served as it is),
and the random-input run's pieces (random-input.py): its reading of the play log, its scripted ways
on, its error rule and its actions."""
import os
import shutil
import struct
import sys
import tempfile
import types
import unittest
import urllib.error
import urllib.request
import zlib

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "GameData", "Tools"))
from sibling import load_tool  # noqa: E402

driver = load_tool("play_test", "play-test.py", HERE)
monkey = load_tool("random_input", "random-input.py", HERE)


class Folder(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="play-test-checks-")
        driver.BUILD = self.folder

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def file(self, name, data):
        path = os.path.join(self.folder, name)
        with open(path, "wb") as f:
            f.write(data.encode("utf-8") if isinstance(data, str) else data)
        return path


class ScenarioReading(Folder):
    def test_a_scenario_holds_input_and_driver_lines(self):
        path = self.file("s.txt", "# a comment\n\nlevel Splash\nseed 3\nframes 900\n"
                                  "record Ada 5 1200 40 300\nserve /promo.txt ShowPromo^false\n"
                                  "standin leaderboard.alias Tester\nsetting TALMAR_EQUIP_WEAPONS 0,1\n"
                                  "30 touch began 0 70 250\n31  touch moved 0 70 190 # up\n"
                                  "expect ^play level Splash$\npost name=Ada\\b\nshot 900 Golden/Last.png\n")
        s = driver.Scenario(path)
        self.assertEqual((s.level, s.seed, s.frames), ("Splash", 3, 900))
        self.assertEqual(s.records, [("Ada", "5", "1200", "40", "300")])
        self.assertEqual(s.served, {"/promo.txt": "ShowPromo^false"})
        self.assertEqual(s.standins, [("leaderboard.alias", "Tester")])
        self.assertEqual(s.settings, [("TALMAR_EQUIP_WEAPONS", "0,1")])
        self.assertEqual(s.input, ["30 touch began 0 70 250", "31  touch moved 0 70 190 # up"])
        self.assertEqual([(n, t) for n, t, _ in s.milestones], [(12, "^play level Splash$")])
        self.assertEqual([t for _, t, _ in s.posts], ["name=Ada\\b"])
        self.assertEqual(s.shots, [(900, os.path.join(self.folder, "Golden/Last.png"))])
        self.assertEqual(driver.Scenario(self.file("t.txt", "frames 1\n")).seed, 7, "the default seed")
        driven = driver.Scenario(self.file("d.txt", "frames 9\nin-view\ndrive 10 walk 5 -9\ndrive 20  fire on\n"))
        self.assertEqual((driven.in_view, driven.drive), (True, ["10 walk 5 -9", "20 fire on"]))
        self.assertFalse(driver.Scenario(self.file("t.txt", "frames 1\n")).in_view)

    def test_a_damaged_scenario_is_refused_with_its_file_and_line(self):
        cases = [
            ("frames x", 1, "frames wants a whole number"), ("frames 0", 1, "frames wants a whole number from 1"),
            ("seed 1.5", 1, "seed wants a whole number"), ("level two words", 1, "a level is one name"),
            ("record Ada 1 2", 1, "a record is"), ("record A^b 1 2 3 4", 1, "a record is"),
            ("serve promo.txt x", 1, "a served path starts with /"), ("standin banner", 1, "a stand-in line is"),
            ("setting TALMAR_PLAY_LOG 1", 1, "a setting is one of"), ("setting HOME /x", 1, "a setting is"),
            ("expect (", 1, "not a regular expression"), ("expect", 1, "expect wants a regular expression"),
            ("shot 0 a.png", 1, "a shot is"), ("shot 10 a.jpg", 1, "a shot is"), ("shot x.png", 1, "a shot is"),
            ("shot 5 a.png\nshot 5 b.png", 2, "frame 5 is shot twice"), ("touch began 0 1 1", 1, "not a driver line"),
            ("drive x walk 1 2", 1, "a drive line is"), ("drive 10", 1, "a drive line is"),
            ("in-view now", 1, "in-view takes nothing more"),
        ]
        for text, line, message in cases:
            path = self.file("bad.txt", text + "\nframes 100\n")
            with self.assertRaises(driver.ScenarioError, msg=text) as caught:
                driver.Scenario(path)
            self.assertIn("%s:%d: %s" % (path, line, message), str(caught.exception), text)
        for text, message in [("level Arena\n", "no frames line"),
                              ("frames 10\ndrive 1 fire on\nsetting TALMAR_PLAY_DRIVE /x\n", "drive lines and a TALMAR_PLAY_DRIVE setting"), ("frames 10\nshot 11 a.png\n", "the shot at frame 11 comes after the last frame 10"),
                              (b"frames 10\n\xff\xfe\n", "cannot read")]:
            path = self.file("bad.txt", text)
            with self.assertRaises(driver.ScenarioError) as caught:
                driver.Scenario(path)
            self.assertIn(path + ": " + message, str(caught.exception))
        with self.assertRaises(driver.ScenarioError):
            driver.Scenario(os.path.join(self.folder, "missing.txt"))


class PlayerInView(unittest.TestCase):
    def test_the_first_line_whose_living_player_the_camera_does_not_show_is_named(self):
        def state(t, seen="240.00,160.00", sight="clear", dead="0", orientation="3", player="1.00,1.00,-9.00"):
            return ("play t=%s player=%s dead=%s cam=1.00,6.50,-15.50 wave=1 orientation=%s seen=%s sight=%s"
                    % (t, player, dead, orientation, seen, sight))
        shown = ["play level Menu", "play t=0.10 player=- dead=- cam=- orientation=3 seen=- sight=-", "play level Arena",
                 state("1.00"), state("1.25", sight="Barricade", dead="1"), state("1.50", seen="470.00,310.00"),
                 state("1.75", seen="310.00,470.00", orientation="1"), "play t=2.00 player=1.00,1.00,0.00 dead=0"]
        self.assertEqual(driver.player_out_of_view(shown), "", "the menu, the dead and lines before the keys pass")
        cases = [
            (state("2.00", sight="Barricade"), "Barricade hides the player from the camera in Arena at t=2.00"),
            (state("2.00", sight="Wall"), "Wall hides the player"),
            (state("2.00", seen="-"), "the player is behind the camera in Arena at t=2.00"),
            (state("2.00", seen="481.00,100.00"), "the player is off the screen at 481.00,100.00 in Arena"),
            (state("2.00", seen="100.00,-1.00"), "off the screen"),
            (state("2.00", seen="400.00,100.00", orientation="1"), "off the screen"),
        ]
        for line, message in cases:
            found = driver.player_out_of_view(shown + [line, state("3.00", sight="Later")])
            self.assertIn(message, found, line)
            self.assertIn("(player 1.00,1.00,-9.00, camera 1.00,6.50,-15.50)", found, line)


def encode_png(width, height, channels, pixels, filters):
    """A PNG of 8-bit pixels (rows top first, `channels` a pixel) with the given filter per row."""
    colour = {1: 0, 2: 4, 3: 2, 4: 6}[channels]
    stride, raw, previous = width * channels, b"", bytes(width * channels)
    for y in range(height):
        row, kind, out = pixels[y * stride:(y + 1) * stride], filters[y % len(filters)], bytearray()
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            p = a + b - c
            predictor = [0, a, b, (a + b) >> 1,
                         a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][kind]
            out.append((row[i] - predictor) & 255)
        raw += bytes([kind]) + bytes(out)
        previous = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class PngReading(Folder):
    def test_every_row_filter_and_channel_count_reads_back(self):
        width, height = 7, 5
        for channels in (1, 2, 3, 4):
            pixels = bytes((x * 37 + y * 11 + c * 59) & 255 for y in range(height) for x in range(width)
                           for c in range(channels))
            path = self.file("f.png", encode_png(width, height, channels, pixels, [0, 1, 2, 3, 4]))
            w, h, rgba = driver.read_png(path)
            self.assertEqual((w, h), (width, height))
            for i in range(width * height):
                px = pixels[i * channels:(i + 1) * channels]
                grey = px[0]
                expected = ((grey, grey, grey, 255) if channels == 1 else (grey, grey, grey, px[1]) if channels == 2
                            else (px[0], px[1], px[2], 255) if channels == 3 else tuple(px))
                self.assertEqual(tuple(rgba[i * 4:i * 4 + 4]), expected, "channels %d pixel %d" % (channels, i))
        rgba = bytes(range(64))
        driver.write_png(os.path.join(self.folder, "w.png"), 4, 4, rgba)
        self.assertEqual(driver.read_png(os.path.join(self.folder, "w.png")), (4, 4, rgba), "written and read")

    def test_a_damaged_file_is_refused_with_its_name(self):
        good = encode_png(4, 3, 3, bytes(36), [1])
        ihdr_end = 8 + 8 + 13 + 4
        damaged = {
            "not a PNG file": b"GIF89a" + good[6:],
            "a chunk runs past the end": good[:ihdr_end + 10],
            "no header": good[:8] + good[ihdr_end:],
            "only 8-bit": good[:8] + good[8:24] + struct.pack(">BB", 16, 2) + good[26:],
            "Error": good[:ihdr_end] + struct.pack(">I", 5) + b"IDAT" + b"\x00\x01\x02\x03\x04" + b"\x00" * 4,
            "the pixel data is short": encode_png(4, 3, 3, bytes(36), [1])[:ihdr_end] +
                (lambda body: struct.pack(">I", len(body)) + b"IDAT" + body + b"\x00" * 4)(zlib.compress(b"\x00" * 5)),
            "has filter 9": (lambda body: good[:ihdr_end] + struct.pack(">I", len(body)) + b"IDAT" + body + b"\x00" * 4)(
                zlib.compress(b"\x09" + bytes(12) + (b"\x00" + bytes(12)) * 2)),
        }
        for message, data in damaged.items():
            path = self.file("bad.png", data)
            with self.assertRaises(ValueError, msg=message) as caught:
                driver.read_png(path)
            self.assertIn(path, str(caught.exception))
            self.assertIn(message, str(caught.exception))


class GoldenRule(Folder):
    def image(self, name, offsets):
        """A 20 x 10 image (a budget of one pixel): grey 100, the pixels of `offsets` shifted by their value."""
        rgba = bytearray(b"\x64\x64\x64\xff" * 200)
        for index, by in offsets.items():
            rgba[index * 4] = 100 + by
        path = os.path.join(self.folder, name)
        driver.write_png(path, 20, 10, bytes(rgba))
        return path

    def test_within_the_tolerance_and_the_outlier_budget_matches(self):
        golden = self.image("g.png", {})
        self.assertEqual(driver.compare_with_golden(self.image("same.png", {}), golden), "")
        self.assertEqual(driver.compare_with_golden(self.image("near.png", {i: 12 for i in range(200)}), golden), "")
        self.assertEqual(driver.compare_with_golden(self.image("one.png", {5: 100}), golden), "")
        message = driver.compare_with_golden(self.image("two.png", {5: 13, 27: 13}), golden)
        self.assertIn("2 pixels differ from %s by more than 12 (budget 1, largest difference 13, first at (5, 0)" % golden,
                      message)
        for kind in ("seen", "diff"):
            self.assertTrue(os.path.isfile(os.path.join(self.folder, "Testing", "Golden", "g.%s.png" % kind)), kind)

    def test_a_missing_or_other_sized_golden_fails_and_the_update_setting_writes_it(self):
        shot = self.image("shot.png", {})
        missing = os.path.join(self.folder, "missing.png")
        self.assertIn("no golden image " + missing, driver.compare_with_golden(shot, missing))
        other = os.path.join(self.folder, "other.png")
        driver.write_png(other, 10, 20, bytes(800))
        self.assertIn("the shot is 20x10, the golden %s 10x20" % other, driver.compare_with_golden(shot, other))
        os.environ["TALMAR_UPDATE_GOLDEN"] = "1"
        try:
            self.assertEqual(driver.compare_with_golden(shot, missing), "")
            self.assertEqual(driver.compare_with_golden(self.image("far.png", {1: 50, 2: 50}), missing), "")
        finally:
            del os.environ["TALMAR_UPDATE_GOLDEN"]
        self.assertEqual(driver.read_png(missing)[2][4], 150, "renewed from the last shot")


def fake_run(lines, posts=(), status=0, timed_out=False, errors=()):
    return types.SimpleNamespace(lines=list(lines), posts=list(posts), status=status, timed_out=timed_out,
                                 errors=list(errors))


class RunChecks(Folder):
    def scenario(self, text):
        return driver.Scenario(self.file("s.txt", "frames 100\n" + text))

    def check(self, scenario, run):
        return driver.check_run(scenario, run, self.folder, os.path.join(self.folder, "GameBundle"))

    def test_milestones_are_met_in_order(self):
        s = self.scenario("expect ^play level Splash$\nexpect wave=1 break=1\nexpect wave=1 break=0\n")
        ordered = ["play level Splash", "play t=1 wave=1 break=1", "other", "play t=2 wave=1 break=0"]
        self.assertEqual(self.check(s, fake_run(ordered)), "")
        self.assertEqual(self.check(s, fake_run(ordered[:1] + ordered[3:] + ordered[1:3])),
                         "milestone 3 (line 4) missed: wave=1 break=0")
        self.assertEqual(self.check(s, fake_run(["play level Splash x"])), "milestone 1 (line 2) missed: ^play level Splash$")
        one_line = self.scenario("expect wave=1\nexpect wave=1\n")
        self.assertIn("milestone 2", self.check(one_line, fake_run(["wave=1"])), "one line meets one milestone")
        self.assertEqual(self.check(s, fake_run(ordered, status=1)), "the player exited with status 1")
        self.assertIn("did not finish", self.check(s, fake_run(ordered, status=-9, timed_out=True)))

    def test_an_unclean_line_or_a_missing_post_or_shot_fails(self):
        s = self.scenario("post name=Ada waves=2\n")
        posted = ["name=Ada waves=2 score=10"]
        self.assertEqual(self.check(s, fake_run(["play level Arena"], posted)), "")
        self.assertEqual(self.check(s, fake_run([], ["name=Bob waves=2"])), "no score post (line 2) matches: name=Ada waves=2")
        for line, what in [("NullReferenceException: Object reference not set", "an exception"),
                           ("The class named 'Ghost' couldn't be found", "a missing class"),
                           ("Level 'Menu' (9) couldn't be loaded because it has not been added to the build settings.",
                            "a level not loaded"),
                           ("SendMessage: object GameCenterManager not found!", "a lost message"),
                           ("SendMessage: object AdManager does not have receiver for function bannerDidLoad!", "a lost message"),
                           ("HudController.Help: not built", "a member not built"),
                           ("PromotionLoader: the promotion text failed: an error reply", "an error"),
                           ("Error: the level file is damaged", "an error"),
                           ("play t=38.00 credits=2 keyboard=0 swollen=Credits_Label:1.23", "a label left swollen by its pulse")]:
            self.assertEqual(self.check(s, fake_run(["play level Arena", line], posted)), what + ": " + line)
        self.assertEqual(self.check(s, fake_run(["web server: GET /Exception"], posted)), "", "the server's own lines")
        # Not reports: a word holding "error", the device's extension list.
        for line in ["play t=1 status=NoError", "GL_EXT_robustness GL_KHR_no_error GL_MESA_bgra",
                     "play t=38.00 credits=2 keyboard=0 swollen=-"]:
            self.assertEqual(self.check(s, fake_run(["play level Arena", line], posted)), "", line)
        # An entry the player logged as an error is one whatever its words, and one the console's words
        # already report is not reported twice.
        layer = "The control 'Play' has a layer that is none: the layer is skipped"
        self.assertEqual(self.check(s, fake_run(["play level Arena", layer], posted, errors=[layer])), "an error: " + layer)
        worded = "Error: the level file is damaged"
        self.assertEqual(driver.unclean_lines([worded], [worded, layer]), ["an error: " + worded, "an error: " + layer])

    def test_an_error_log_is_read_entry_by_entry(self):
        log = self.file("errors.txt", "TalmarException: Tag: X is not defined!\n  at A.B ()\n"
                        " (Filename: C.cs Line: 4)\nThe control 'Play' has a layer that is none"
                        " (Filename: Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineDebug Line: 34)\n")
        self.assertEqual(driver.error_log_entries(log), ["TalmarException: Tag: X is not defined! | at A.B ()",
                                                         "The control 'Play' has a layer that is none"])
        self.assertEqual(driver.error_log_entries(os.path.join(self.folder, "none.txt")), [], "no log, no entries")
        shots = self.scenario("shot 50 g.png\n")
        self.assertEqual(self.check(shots, fake_run([])), "no shot of frame 50")


class Summary(unittest.TestCase):
    def test_levels_waves_kills_results_and_the_menu(self):
        lines = ["play level Splash", "play level Menu", "play level Depot",
                 "play t=1 wave=1 break=1 kills=0", "play t=2 wave=1 break=0 kills=3", "play t=3 wave=2 break=1 kills=6",
                 "play t=4 wave=2 break=0 kills=7 results=0", "play t=5 wave=2 break=0 kills=7 results=1",
                 "play level Menu", "play t=6 wave=- break=- kills=-", "play level Arena",
                 "play t=7 wave=1 break=1 kills=0", "play level Menu"]
        self.assertEqual(driver.summary(lines), "play test: 4 levels, 2 waves, 7 kills, results shown, back at the menu")
        self.assertEqual(driver.summary(lines[:-1] + ["play t=8 wave=1 break=0 kills=2"]),
                         "play test: 4 levels, 3 waves, 9 kills, results shown")
        self.assertEqual(driver.summary([]), "play test: 0 levels, 0 waves, 0 kills")


class WebServices(unittest.TestCase):
    def test_the_score_list_the_post_and_other_paths(self):
        logged = []
        services = driver.WebServices([("Ada", "5", "1200", "40", "300"), ("Bob", "2", "80", "10", "20")],
                                      {"/promo.txt": "ShowPromo^false"}, logged.append)
        try:
            def fetch(path, body=None):
                try:
                    with urllib.request.urlopen(services.base + path, data=body, timeout=10) as reply:
                        return reply.status, reply.read().decode()
                except urllib.error.HTTPError as e:
                    return e.code, e.read().decode()

            self.assertEqual(fetch("/scores/1?top=100"), (200, "name^Ada^waves^5^score^1200^ratio^40^cash^300^end^1^"
                                                                "name^Bob^waves^2^score^80^ratio^10^cash^20^end^2"))
            self.assertEqual(fetch("/promo.txt"), (200, "ShowPromo^false"))
            services.served["/a.png"] = b"\x89PNG\x00\xff"
            with urllib.request.urlopen(services.base + "/a.png", timeout=10) as reply:
                self.assertEqual(reply.read(), b"\x89PNG\x00\xff", "bytes go out as they are")
            status, body = fetch("/offers/query?id=x")
            self.assertEqual(status, 404)
            self.assertTrue(body.startswith("ERROR"), body)
            self.assertEqual(fetch("/post", b"name=Ada+Lovelace&waves=3&check=%26x"), (200, "ok"))
            self.assertEqual(fetch("/elsewhere", b"name=x")[0], 404)
            self.assertEqual(services.posts, ["name=Ada_Lovelace waves=3 check=&x"])
            self.assertIn("web server: post name=Ada_Lovelace waves=3 check=&x", logged)
            self.assertIn("web server: GET /scores/1?top=100", logged)
        finally:
            services.close()


def state(**keys):
    """A play log state line's keys, as the random-input run reads them."""
    return monkey.state_keys("play t=1.00 " + " ".join("%s=%s" % item for item in keys.items()))


class RandomInputReading(unittest.TestCase):
    def test_the_visible_buttons_and_the_screen_of_a_state_line(self):
        keys = state(buttons="Score_Row(Clone)@240.00,120.50;Odd@Name@1,2;Broken@x;HomeButton@440.00,298.00",
                     menuState=3, keyboard=0)
        self.assertEqual(monkey.visible_buttons(keys), {"Score_Row(Clone)": (240.0, 120.5), "Odd@Name": (1.0, 2.0),
                                                        "HomeButton": (440.0, 298.0)})
        self.assertEqual(monkey.visible_buttons(state(buttons="-")), {})
        for level, keys, screen in [
                ("Menu", dict(menuState=3), "Menu/Scores"),
                ("Menu", dict(menuState=7, keyboard=1), "Menu/ExtrasNext+keyboard"),
                ("Menu", dict(menuState="-"), "Menu"),
                ("Depot", dict(paused=1, help=1, results=0), "Depot/help"),
                ("Depot", dict(paused=1, help=0, results=0), "Depot/pause"),
                ("Arena", dict(paused=0, help=1, results=1, dead=1, keyboard=1), "Arena/results+keyboard"),
                ("Arena", dict(paused=0, help=0, results=0, dead=0, intermission=0, **{"break": 1}), "Arena/break"),
                ("Arena", dict(paused=0, help=0, results=0, dead=0, intermission=0, **{"break": 0}), "Arena/play"),
                ("Promo", dict(), "Promo")]:
            self.assertEqual(monkey.screen_of(level, state(**keys)), screen, (level, keys))

    def test_the_way_to_the_menu_and_into_a_level(self):
        home = monkey.Way("Menu")
        results = state(results=1, buttons="NameField@256,185;SkipNameButton@278,236;SubmitNameButton@201,236")
        self.assertEqual(home.next("Arena", results), ("tap", (278.0, 236.0)), "the name panel is skipped first")
        answered = state(results=1, buttons="ContinueButton@163,236;ResultsQuitButton@316,236;RetryButton@240,236")
        self.assertEqual(home.next("Arena", answered), ("tap", (316.0, 236.0)), "then QUIT, not RETRY or SHOP")
        paused = state(paused=1, buttons="MenuButton@270,16;QuitButton@240,179;ResumeButton@240,124")
        self.assertEqual(home.next("Depot", paused), ("tap", (240.0, 179.0)))
        self.assertEqual(home.next("Depot", state(help=1, buttons="HelpNextButton@352,238;MenuButton@270,16")),
                         ("tap", (352.0, 238.0)))
        self.assertEqual(home.next("Arena", state(results=1, keyboard=1, buttons="NameField@256,185")),
                         ("keyboard done", None), "an open keyboard is closed first")
        self.assertEqual(home.next("Arena", state(buttons="-")), ("wait", None), "nothing to tap: it waits")
        self.assertEqual(home.next("Promo", state(buttons="-")), ("tap", monkey.PROMO_CLOSE))
        self.assertEqual(home.next("Menu", state(menuState=6, buttons="HomeButton@440,298")), ("tap", (440.0, 298.0)))
        self.assertTrue(home.arrived("Menu", state(menuState=0, keyboard=0)))
        self.assertFalse(home.arrived("Menu", state(menuState=6)))
        self.assertFalse(home.arrived("Arena", state(menuState="-")))
        play = state(menuState=1, buttons="LevelButtonA@240,144;NextButton@440,22;PlayPageButton@40,298")
        self.assertEqual(monkey.Way("Arena").next("Menu", play), ("tap", (240.0, 144.0)))
        self.assertEqual(monkey.Way("Depot").next("Menu", play), ("tap", (440.0, 22.0)), "the depot is behind NEXT")
        self.assertEqual(monkey.Way("Depot").next("Menu", state(menuState=0, buttons="PlayPageButton@40,298")),
                         ("tap", (40.0, 298.0)))
        self.assertTrue(monkey.Way("Depot").arrived("Depot", state()))

    def test_the_random_run_checks_its_log_by_the_clean_run_rules_and_its_error_log(self):
        class Lines:
            def __init__(self, lines):
                self.lines = lines
        run = monkey.RandomRun.__new__(monkey.RandomRun)
        for lines, errors in [(["play level Arena", "NullReferenceException: Object reference not set"], []),
                              (["loading failed"], []), (["The texture FAILED to load"], []),
                              (["HudController.Help: not built"], []),
                              (["play level Menu"], ["A managed string could not be converted to UTF-8"])]:
            run.run = Lines(lines)
            self.assertTrue(run.check_log(errors), (lines, errors))
        run.run = Lines(["status NoError", "GL_KHR_no_error GL_EXT_robustness", "web server: GET /x ERROR",
                         "play t=1 resultsMessage=SCORE_NOT_SENT", "unfailed"])
        self.assertEqual(run.check_log([]), "")


class RandomInputActions(unittest.TestCase):
    def actions(self, seed, count=1500):
        """The actions of a monkey over a round of screens: the menu, a level with its sticks, the
        results panel with its keyboard open, the promotion."""
        screens = [("Menu", state(menuState=0, orientation=3, keyboard=0, buttons="HomeButton@440,298;PlayPageButton@40,298")),
                   ("Arena", state(orientation=3, keyboard=0, lstick="70,250", rstick="410,250", lvis=1, rvis=1,
                                   buttons="PauseButton@451,16;MenuButton@270,16;FireButton@262,296")),
                   ("Depot", state(orientation=3, keyboard=1, results=1, buttons="NameField@256,185")),
                   ("Promo", state(orientation=3, keyboard=0, buttons="-"))]
        rng = monkey.Monkey(seed)
        return [(level, rng.action(level, keys, stay)) for stay in range(count) for level, keys in [screens[stay % 4]]]

    def test_a_seed_acts_the_same_every_time_and_another_seed_otherwise(self):
        self.assertEqual(self.actions(5, 200), self.actions(5, 200))
        self.assertNotEqual(self.actions(5, 200), self.actions(6, 200))

    def test_every_action_lifts_its_fingers_and_keys_stays_on_the_screen_and_fits_its_length(self):
        kinds = set()
        for level, (events, length) in self.actions(3):
            down, keys = set(), set()
            for offset, line in events:
                self.assertTrue(0 <= offset <= length, (offset, length, line))
                words = line.split()
                if words[0] == "touch":
                    finger, x, y = int(words[2]), float(words[3]), float(words[4])
                    self.assertTrue(0 <= finger < 16 and 0 <= x < 480 and 0 <= y < 320, line)
                    if words[1] == "began":
                        self.assertNotIn(finger, down, "a finger put down twice: %s" % events)
                        down.add(finger)
                    else:
                        self.assertIn(finger, down, "a finger moved or lifted that is not down: %s" % events)
                        if words[1] in ("ended", "cancelled"):
                            down.discard(finger)
                    kinds.add("touch " + words[1])
                elif words[0] == "key":
                    (keys.add if words[1] == "down" else keys.discard)(words[2])
                    kinds.add("key")
                else:
                    self.assertIn(words[0], ("keyboard", "orientation", "accel"), line)
                    self.assertNotIn("#", line, "an input line takes # as a comment")
                    kinds.add(words[0] if words[0] != "keyboard" else "keyboard " + words[1])
            self.assertEqual((down, keys), (set(), set()), "the action left fingers or keys down: %s" % events)
        for kind in ("touch moved", "touch cancelled", "key", "keyboard text", "keyboard done", "orientation", "accel"):
            self.assertIn(kind, kinds)


if __name__ == "__main__":
    unittest.main()
