#!/usr/bin/env python3
"""The Depot level's generator (GameData/Tools/make-depot-level.py) over its layout and damaged
copies of it: the committed descriptions are what the layout makes; every damaged layout fails with
status 1 and one line "<layout>:<line>: ..." naming the damaged line, and the files the generator
writes are left exactly as they were.

Usage: depot_layout_test.py <GameData folder>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

DATA = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "GameData")
TOOL = os.path.join(DATA, "Tools", "make-depot-level.py")
LAYOUT = os.path.join(DATA, "Layouts", "depot.layout")


def run(*args):
    return subprocess.run([sys.executable, TOOL] + list(args), capture_output=True, text=True)


def snapshot(folder):
    """Every file under folder with its bytes."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


class DepotLayoutTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="depot-layout-")
        with open(LAYOUT, "rb") as f:
            self.lines = f.read().split(b"\n")
        # What the generator would replace: stand-ins it must leave untouched.
        self.out = os.path.join(self.folder, "out")
        os.makedirs(os.path.join(self.out, "Textures", "Depot"))
        for name in ("Depot.json", "depotAssets.json", os.path.join("Textures", "Depot", "help-0.png")):
            with open(os.path.join(self.out, name), "wb") as f:
                f.write(b"earlier " + name.encode())

    def tearDown(self):
        shutil.rmtree(self.folder)

    def line_of(self, start):
        for n, line in enumerate(self.lines):
            if line.startswith(start):
                return n
        self.fail("the layout has no line starting %r" % start)

    def test_the_committed_level_is_what_the_layout_makes(self):
        result = run("--check")
        self.assertEqual(result.returncode, 0, result.stderr)
        result = run("--out", self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        for name in ("Depot.json", "depotAssets.json"):
            with open(os.path.join(self.out, name), "rb") as made, open(os.path.join(DATA, name), "rb") as committed:
                self.assertEqual(made.read(), committed.read(), name)
        pictures = sorted(os.listdir(os.path.join(self.out, "Textures", "Depot")))
        self.assertEqual(pictures, sorted(os.listdir(os.path.join(DATA, "Textures", "Depot"))))

    def test_a_damaged_layout_fails_naming_its_line_and_writes_nothing(self):
        # (what is damaged, the line it starts, its replacement; None removes it, a list adds lines
        # after it; the line reported, counted from the damaged line, or "end" for the last line).
        cases = [
            ("an unknown entry", b"gate ", b"gait 14 0 50", 0),
            ("a value too few", b"wall 0 16", b"wall 0 16 40", 0),
            ("a word for a number", b"player ", b"player 0 south", 0),
            ("not a number", b"lamp -8", b"lamp nan 4 -5", 0),
            ("a number out of range", b"lamp -8", b"lamp -8 4 1e400", 0),
            ("an unknown zone kind", b"zone West", b"zone West -13.5 0 13 30 fenced -17 -14.5 -10 -14.5", 0),
            ("a zone name that is no word", b"zone West", b"zone We/st -13.5 0 13 30 open -17 -14.5 -10 -14.5", 0),
            ("a zone given twice", b"zone Centre", b"zone West -1 0 12 30 open -4 15 2 15", 0),
            ("a fourth zone", b"zone East", [b"zone Annex 17 0 6 30 open 17 -10 17 10"], 1),
            ("an entry given once, twice", b"level ", [b"level Depot level7"], 1),
            ("an unknown wave field", b"waves ", b"waves enemiesPerWave 14 speed 3", 0),
            ("a fractional enemy count", b"waves ", b"waves enemiesPerWave 14.5", 0),
            ("a wave field without value", b"waves ", b"waves enemiesPerWave", 0),
            ("an unknown trap kind", b"trap blade", b"trap saw -12 7", 0),
            ("a station of an empty slot", b"station PISTOL", b"station PISTOL 3 -19 -4 40 10", 0),
            ("a preset colour beyond 255", b"preset dark", b"preset dark 300 110 160 0.3 0.1 0.06 0.07 0.12", 0),
            ("a page text the font lacks", b"page HOW TO PLAY", b"page HOW TO PLAY | press Next", 0),
            ("a page without lines", b"page HOW TO PLAY", b"page HOW TO PLAY", 0),
            ("a wall without depth", b"wall 0 -16", b"wall 0 -16 40 0", 0),
            ("a line that is not UTF-8", b"sun ", b"sun \xff\xfe", 0),
            ("no help trigger", b"help ", None, "end"),
            ("no turret", b"trap turret", None, "end"),
            ("an unknown shop kind", b"shop speed", b"shop armour -6.5 -13.8 3", 0),
            ("a shop item given twice", b"shop power", b"shop speed 0.5 -13.8 3", 0),
            ("a switch group of part of a credit", b"switches ", b"switches -3 -13.6 2.5", 0),
            ("a shop item for nothing", b"shop power", b"shop power 0.5 -13.8 0", 0),
            ("a blast without radius", b"blast ", b"blast 16 0 1", 0),
            # The station that sells the blast gun is named when the blast is missing.
            ("the blast gun's station without its blast", b"blast ", None, -4),
        ]
        before = snapshot(self.out)
        for what, start, replacement, reported in cases:
            with self.subTest(what):
                lines = list(self.lines)
                at = self.line_of(start)
                if replacement is None:
                    del lines[at]
                elif isinstance(replacement, list):
                    lines[at + 1:at + 1] = replacement
                else:
                    lines[at] = replacement
                layout = os.path.join(self.folder, "damaged.layout")
                with open(layout, "wb") as f:
                    f.write(b"\n".join(lines))
                result = run("--layout", layout, "--out", self.out)
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stdout, "")
                message = result.stderr.rstrip("\n")
                self.assertNotIn("\n", message)
                line = len(lines) if reported == "end" else at + 1 + reported
                self.assertTrue(message.startswith("%s:%d: " % (layout, line)), message)
                self.assertEqual(snapshot(self.out), before, "nothing written")

    def test_a_missing_layout_fails_naming_it(self):
        missing = os.path.join(self.folder, "missing.layout")
        result = run("--layout", missing, "--out", self.out)
        self.assertEqual(result.returncode, 1)
        self.assertTrue(result.stderr.startswith(missing + ":0: cannot be read"), result.stderr)

    def test_check_names_an_out_of_date_description(self):
        shutil.copy(LAYOUT, os.path.join(self.folder, "depot.layout"))
        result = run("--layout", os.path.join(self.folder, "depot.layout"), "--out", self.out, "--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("out of date", result.stderr)
        self.assertEqual(result.stderr.count("\n"), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
