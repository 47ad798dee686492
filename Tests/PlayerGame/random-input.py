#!/usr/bin/env python3
"""The random-input run of the game bundle (docs/play-test.md, "The random-input run").

    random-input.py [options] [--seed N] [--frames N] [--twice]

Plays the game headless from its splash for N frames (20000 by default) of random input chosen from
a fixed seed: taps, most of them on the kit buttons the play log lists as visible, drags, long
holds, several fingers at once, drags on the thumb sticks, keys of the desktop scheme, turns of the
device and, while the on-screen keyboard is open, typed text and its keys. The input is fed to the
player through its standard input (`--input -`), a few frames at a time, each batch chosen after
reading the play log the frames before it printed, so a seed plays the same way every time. A
place it has stayed in too long (a level, the menu) is left by the scripted way on; after the random
frames the scripted way back must reach the menu's home page from wherever the game was left.

A run passes when the player ends with status 0, no log line breaks the play test's clean-run
rules or the player tests' error rules (Tests/Support/PlayerLogChecks.h), every scripted way on
and the way back arrive, and, with --twice, both runs (played side by side) print the same play
lines. It prints one line a run: the levels and screens it reached, its longest stay, its inputs.
The first failure is printed with the seed and the frame (exit status 1).

Options: --seed N (default 8, the seed CI plays), --frames N (default 20000), --twice, --desktop (the
player reports the desktop platform: the keys drive the player and the touches act as the mouse),
--shot FRAME (keeps that frame as <log>-frame-<FRAME>.png; repeatable), --player PROGRAM, --bundle
FOLDER, --log FILE (default <build>/Testing/RandomInput/seed-<N>.log, desktop-<N>.log with
--desktop), --timeout SECONDS. Beside the log, <log>.input.txt holds every input line the run fed
(with "#" lines saying what each action was), a file the player's --input reads as it is.
"""
import argparse
import math
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "GameData", "Tools"))
from sibling import load_tool  # noqa: E402

play_test = load_tool("play_test", "play-test.py", HERE)

DEFAULT_SEED = 8  # the seed CI plays
DEFAULT_FRAMES = 20000
# The way back to the menu after the random frames, and each scripted way on, must arrive within
# this many frames (about 50 s of game time: a death's results panel takes a few seconds to come).
WAY_FRAMES = 1500
# A level visit longer than this is left for the menu, a stay in the menu for a level.
LEVEL_STAY = 4500
MENU_STAY = 1000

LEVELS = ("Arena", "Depot", "Practice")
MENU_LEVELS = ("Arena", "Depot")  # the levels the menu's PLAY page opens
# The buttons that leave a level (or start it again).
LEAVING = ("MenuButton", "RestartButton", "QuitButton", "ResultsQuitButton", "ContinueButton", "RetryButton")
# Buttons tapped more or less often than the others: a text field (its keyboard takes typed text),
# PAUSE (every pause stops the fight).
BUTTON_WEIGHTS = {"NameField": 3.0, "PauseButton": 0.3}
MENU_PAGES = ("Home", "Play", "PlayNext", "Scores", "Options", "Info", "Extras", "ExtrasNext")
# The promotion's immediate-mode buttons (the play log lists kit controls only): GET IT and CLOSE,
# laid out for 1024 x 720 and scaled to the 480 x 320 view (PromoScreen.Layout).
PROMO_CLOSE = (351.0, 295.5)
PROMO_STORE = (433.1, 295.5)

# Keys of the desktop scheme (engine key codes): W A S D and the arrows walk, P and Escape pause, Q
# swaps, E uses; Return, Tab, Space and Backspace reach the GUI's fields.
DESKTOP_KEYS = [119, 97, 115, 100, 273, 274, 275, 276, 112, 27, 113, 101, 13, 9, 32, 8]
# Typed text: letters, digits, the web forms' separators, accents, other scripts (no "#": input
# lines take it as a comment).
TEXT_PIECES = ["a", "Z", "q", "7", "0", " ", "^", "&", "=", "%", "+", "/", "\\", "'", "\"", "<", ">", ";",
               "é", "ß", "Ж", "漢", "😀", "\t"]

def state_keys(line):
    """The keys of a play log state line ("play t=… key=value …")."""
    return dict(part.split("=", 1) for part in line.split(" ")[1:] if "=" in part)


def visible_buttons(keys):
    """The play log's tappable kit controls: name -> (x, y) in view points."""
    found = {}
    for entry in keys.get("buttons", "-").split(";"):
        name, at, where = entry.rpartition("@")
        if not at:
            continue
        try:
            x, y = (float(v) for v in where.split(","))
        except ValueError:
            continue
        found[name] = (x, y)
    return found


def screen_of(level, keys):
    """The screen a state line shows: the level, and in it the page or the panel that is up."""
    if level == "Menu" and keys.get("menuState", "-").isdigit():
        state = int(keys["menuState"])
        screen = "Menu/" + (MENU_PAGES[state] if state < len(MENU_PAGES) else "state%d" % state)
    elif level in LEVELS:
        panel = "play"
        # The help stops the game as the pause does (paused=1), without the pause menu.
        for key, name in (("results", "results"), ("help", "help"), ("paused", "pause"),
                          ("intermission", "intermission"), ("dead", "dead")):
            if keys.get(key) == "1":
                panel = name
                break
        if panel == "play" and keys.get("break") == "1":
            panel = "break"
        screen = level + "/" + panel
    else:
        screen = level
    if keys.get("keyboard") == "1":
        screen += "+keyboard"
    return screen


def view_size(keys):
    return (480, 320) if keys.get("orientation", "3") in ("3", "4") else (320, 480)


class Way:
    """The scripted way on from a screen: to the menu's home page ("Menu"), or from the menu into a
    level (its name). next() answers the input of one step: a tap at a button, a keyboard line or a
    wait."""

    def __init__(self, goal):
        self.goal = goal

    def arrived(self, level, keys):
        if self.goal == "Menu":
            return level == "Menu" and keys.get("menuState") == "0" and keys.get("keyboard") != "1"
        return level == self.goal

    def next(self, level, keys):
        buttons = visible_buttons(keys)
        if keys.get("keyboard") == "1":
            return ("keyboard done", None)
        if level == "Promo":
            return ("tap", PROMO_CLOSE)
        if level == "Menu" and self.goal == "Menu":
            names = ["HomeButton"]
        elif level == "Menu":
            # The arena behind PLAY, the depot behind PLAY and NEXT.
            names = ["LevelButtonA", "PlayPageButton"] if self.goal == "Arena" else \
                    ["LevelButtonB", "NextButton", "PlayPageButton"]
        else:
            # Out of the results panel, the pause menu and the help; then the HUD's MENU.
            names = ["ResultsQuitButton", "SkipNameButton", "QuitButton", "HelpNextButton", "MenuButton", "PauseButton"]
        for name in names:
            if name in buttons:
                return ("tap", buttons[name])
        return ("wait", None)


class Monkey:
    """The random input: one action at a time, from the latest state line, by a seeded generator."""

    def __init__(self, seed, desktop=False):
        self.rng = random.Random(seed)
        self.desktop = desktop  # keys walk, pause and swap: they come more often and are held longer
        self.taps = {}  # button name -> taps, so that rarely tapped buttons are preferred
        self.note = []  # what the last action was, for the input log
        self.keys = {}  # the state line it acts on
        self.counts = {"button taps": 0, "taps": 0, "drags": 0, "stick drags": 0, "holds": 0, "multi-touch": 0,
                       "keys": 0, "texts": 0, "turns": 0}

    def point(self, keys):
        width, height = view_size(keys)
        r = self.rng.random()
        if r < 0.05:  # the very edges and corners
            return (self.rng.choice([0.0, width - 1.0, self.rng.uniform(0, width - 1)]),
                    self.rng.choice([0.0, height - 1.0, self.rng.uniform(0, height - 1)]))
        return (round(self.rng.uniform(0, width - 1), 1), round(self.rng.uniform(0, height - 1), 1))

    def button_point(self, buttons, leaving=1.0):
        """A point on one of the buttons, rarely tapped ones preferred; the buttons that leave a level
        weigh `leaving` as much as the others, those of BUTTON_WEIGHTS their own weight."""
        names = sorted(buttons)
        weights = [BUTTON_WEIGHTS.get(name, leaving if name in LEAVING else 1.0) /
                   math.sqrt(1 + self.taps.get(name, 0)) for name in names]
        name = self.rng.choices(names, weights)[0]
        self.taps[name] = self.taps.get(name, 0) + 1
        self.note.append(name)
        x, y = buttons[name]
        return self.clamp(self.keys, x + self.rng.uniform(-6, 6), y + self.rng.uniform(-4, 4))

    def clamp(self, keys, x, y):
        width, height = view_size(keys)
        return (round(min(max(x, 0.0), width - 1.0), 1), round(min(max(y, 0.0), height - 1.0), 1))

    def tap(self, at, finger=0, hold=None):
        hold = hold if hold is not None else self.rng.choice([1, 1, 2, 3, 5])
        end = "cancelled" if self.rng.random() < 0.03 else "ended"
        return [(0, "touch began %d %.1f %.1f" % (finger, at[0], at[1])),
                (hold, "touch %s %d %.1f %.1f" % (end, finger, at[0], at[1]))], hold

    def path(self, keys, start, finger, steps, every, radius, around=None):
        """A drag from start: a wandering path of steps moves, one every `every` frames; around a
        stick's centre it stays within the radius."""
        events = [(0, "touch began %d %.1f %.1f" % (finger, start[0], start[1]))]
        angle = self.rng.uniform(0, 6.283)
        x, y = start
        for step in range(1, steps + 1):
            angle += self.rng.uniform(-0.6, 0.6)
            if around:
                reach = radius * self.rng.uniform(0.3, 1.2)
                x, y = around[0] + reach * math.cos(angle), around[1] + reach * math.sin(angle)
            else:
                x, y = x + radius * math.cos(angle), y + radius * math.sin(angle)
            x, y = self.clamp(keys, x, y)
            events.append((step * every, "touch moved %d %.1f %.1f" % (finger, x, y)))
        end = steps * every + 1
        events.append((end, "touch %s %d %.1f %.1f" % ("cancelled" if self.rng.random() < 0.05 else "ended",
                                                       finger, x, y)))
        return events, end

    def sticks(self, keys):
        found = []
        for key, shown in (("lstick", "lvis"), ("rstick", "rvis")):
            value = keys.get(key, "-")
            if value != "-" and keys.get(shown, "1") != "0":
                try:
                    found.append(tuple(float(v) for v in value.split(",")))
                except ValueError:
                    pass
        return found

    def text_action(self):
        r = self.rng.random()
        if r < 0.75:
            length = self.rng.choice([1, 3, 8, 16, 40, 120])
            text = "".join(self.rng.choice(TEXT_PIECES) for _ in range(length)).replace("\t", " ")
            self.counts["texts"] += 1
            return [(0, "keyboard text " + text)], self.rng.randint(2, 10)
        if r < 0.85:
            return [(i, "keyboard backspace") for i in range(self.rng.randint(1, 6))], 8
        return [(0, "keyboard " + self.rng.choice(["done", "done", "return", "cancel"]))], self.rng.randint(5, 20)

    def action(self, level, keys, stay=0):
        """One random action: (events as (frame offset, input line), its length in frames)."""
        rng = self.rng
        self.keys = keys
        buttons = visible_buttons(keys)
        if level == "Promo":
            buttons.update({"PromoClose": PROMO_CLOSE, "PromoStore": PROMO_STORE})
        sticks = self.sticks(keys) if level in LEVELS else []
        # With the thumb sticks up, a level is mostly played on them; with the keyboard open, it is
        # mostly typed on.
        choices = [("button", (20 if sticks else 45) if buttons else 0), ("tap", 12), ("drag", 6), ("hold", 5),
                   ("multi", 5), ("key", 30 if self.desktop and level in LEVELS else 8), ("idle", 6), ("turn", 1),
                   ("stick", 30 if sticks else 0), ("sticks", 15 if len(sticks) == 2 else 0),
                   ("text", 200 if keys.get("keyboard") == "1" else 0)]
        kind = rng.choices([c for c, _ in choices], [w for _, w in choices])[0]
        self.note = [kind]
        # A player plays a level before leaving it: its MENU, RESTART and QUIT weigh little at first.
        leaving = min(1.0, 0.001 + (stay / float(LEVEL_STAY)) ** 4) if level in LEVELS else 1.0
        wait = rng.choice([0, 2, 5, 10, 20])
        if kind == "button":
            self.counts["button taps"] += 1
            events, length = self.tap(self.button_point(buttons, leaving))
        elif kind == "tap":
            self.counts["taps"] += 1
            events, length = self.tap(self.point(keys))
        elif kind == "hold":
            self.counts["holds"] += 1
            at = self.button_point(buttons, leaving) if buttons and rng.random() < 0.5 else self.point(keys)
            events, length = self.tap(at, hold=rng.randint(30, 120))
        elif kind == "drag":
            self.counts["drags"] += 1
            start = self.button_point(buttons, leaving) if buttons and rng.random() < 0.4 else self.point(keys)
            events, length = self.path(keys, start, rng.randint(0, 3), rng.randint(4, 40), rng.choice([1, 2]),
                                       rng.uniform(3, 14))
        elif kind == "stick":
            self.counts["stick drags"] += 1
            centre = rng.choice(sticks)
            start = self.clamp(keys, centre[0] + rng.uniform(-10, 10), centre[1] + rng.uniform(-10, 10))
            events, length = self.path(keys, start, rng.randint(0, 1), rng.randint(10, 75), 2, rng.uniform(20, 70),
                                       around=centre)
        elif kind == "sticks":
            self.counts["multi-touch"] += 1
            steps = rng.randint(15, 75)
            events, length = [], 0
            for finger, centre in enumerate(sticks):
                part, end = self.path(keys, centre, finger, steps, 2, rng.uniform(20, 70), around=centre)
                events += part
                length = max(length, end)
            if buttons and rng.random() < 0.3:  # a third finger taps a button meanwhile
                part, _ = self.tap(self.button_point(buttons, leaving), finger=2)
                events += [(offset + steps, line) for offset, line in part]
        elif kind == "multi":
            self.counts["multi-touch"] += 1
            events, length = [], 0
            for finger in range(rng.choice([2, 2, 3, 5])):
                at = self.button_point(buttons, leaving) if buttons and rng.random() < 0.5 else self.point(keys)
                part, end = self.tap(at, finger=finger, hold=rng.randint(1, 30))
                delay = rng.randint(0, 3)
                events += [(offset + delay, line) for offset, line in part]
                length = max(length, end + delay)
        elif kind == "key":
            self.counts["keys"] += 1
            events, length = [], 0
            for _ in range(rng.choice([1, 1, 1, 2])):
                code = rng.choice(DESKTOP_KEYS)
                hold = rng.choice([1, 2, 10, 30, 60] + ([90, 150] if self.desktop else []))
                delay = rng.randint(0, 4)
                events += [(delay, "key down %d" % code), (delay + hold, "key up %d" % code)]
                length = max(length, delay + hold)
        elif kind == "turn":
            # The device turned or tilted: an orientation, or a few accelerometer samples.
            self.counts["turns"] += 1
            if rng.random() < 0.5:
                events = [(0, "orientation %d" % rng.choice([3, 4, 4, 3, 1, 5]))]
            else:
                events = [(i, "accel %.2f %.2f %.2f" % (rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(-1, 1)))
                          for i in range(rng.randint(1, 10))]
            length = len(events) + 4
        elif kind == "text":
            events, length = self.text_action()
        else:
            events, length = [], rng.randint(10, 60)
        events.sort(key=lambda event: event[0])
        return events, length + wait


class RandomRun:
    """One run of the player on the random input of a seed, lockstep with the player's output."""

    def __init__(self, options, seed, log_path):
        self.options = options
        self.seed = seed
        self.frames = options.frames
        self.run = play_test.Run(log_path)
        self.lines = queue.Queue()
        self.failure = ""
        self.level = "-"
        self.keys = {}
        self.frame = 0
        self.visit_start = 0
        self.levels = []         # the levels loaded, in order
        self.screens = {}        # screen -> the state lines that showed it
        self.level_frames = {}   # level -> frames spent in it
        self.longest = (0, "-")  # the longest visit (frames, level)
        self.way_back = None     # frames the way back took
        self.input_log = []

    # The player's output, in order: its lines are logged and read by the driver as they come.
    def read_output(self, process):
        for raw in process.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            self.run.log(line)
            self.lines.put(play_test.LOCATION.sub("", line))
        self.lines.put(None)

    def observe(self, line):
        if line.startswith("play level "):
            self.end_visit()
            self.level = line[len("play level "):].strip()
            self.levels.append(self.level)
            self.visit_start = self.frame
            self.keys = {}
        elif line.startswith("play t="):
            self.keys = state_keys(line)
            screen = screen_of(self.level, self.keys)
            self.screens[screen] = self.screens.get(screen, 0) + 1

    def end_visit(self):
        if self.level == "-":
            return
        stay = self.frame - self.visit_start
        self.level_frames[self.level] = self.level_frames.get(self.level, 0) + stay
        if stay > self.longest[0]:
            self.longest = (stay, self.level)

    def send(self, process, lines):
        text = "".join(line + "\n" for line in lines)
        self.input_log.append(text)
        try:
            process.stdin.write(text.encode("utf-8"))
            process.stdin.flush()
        except (BrokenPipeError, OSError):
            pass

    def step(self, process, events, length, note=""):
        """Feeds one action from this frame on and waits until the player is at its end."""
        if note:
            self.input_log.append("# %d %s: %s\n" % (self.frame, screen_of(self.level, self.keys), note))
        lines = ["%d %s" % (self.frame + offset, line) for offset, line in events]
        self.frame += max(length, 1)
        self.send(process, lines + ["%d sync" % self.frame])
        wanted = "input sync %d" % self.frame
        while True:
            line = self.lines.get()
            if line is None:
                return False
            self.observe(line)
            if line == wanted:
                return True

    def follow(self, process, way, what):
        """Follows a scripted way until it arrives; answers "" or what went wrong."""
        start = self.frame
        while not way.arrived(self.level, self.keys):
            if self.frame - start > WAY_FRAMES:
                return "%s did not arrive within %d frames: stuck on %s at frame %d (buttons %s)" % (
                    what, WAY_FRAMES, screen_of(self.level, self.keys), self.frame, self.keys.get("buttons", "-"))
            kind, at = way.next(self.level, self.keys)
            if kind == "tap":
                events = [(0, "touch began 0 %.1f %.1f" % at), (1, "touch ended 0 %.1f %.1f" % at)]
            elif kind == "wait":
                events = []
            else:
                events = [(0, kind)]
            # Then long enough for the screen to answer and a new state line to tell.
            if not self.step(process, events, 15, "%s: %s %s" % (what, kind, at or "")):
                return "the player ended during %s, at frame %d" % (what, self.frame)
        return ""

    def play(self):
        monkey = Monkey(self.seed, self.options.desktop)
        private = tempfile.mkdtemp(prefix="talmar-random-input-")
        services = play_test.WebServices(RECORDS, dict(play_test.SERVED_DEFAULTS), self.run.log)
        process = None
        try:
            promo_image = play_test.png_data(1024, 8, bytes([40, 90, 160, 255]) * (1024 * 8))
            services.served.update({
                "/promo.txt": "LatestVersion^1.0^PromoId^random-input^ImageA^%s/promo-a.png^StoreA^%s/store"
                              "^ShowPromo^true" % (services.base, services.base),
                "/promo-a.png": promo_image})
            standins = os.path.join(private, "plugin-standins.txt")
            with open(standins, "w", encoding="utf-8") as f:
                for key, value in play_test.STANDIN_DEFAULTS:
                    f.write("%s %s\n" % (key, value))
            extra = {"TALMAR_PLAY_LOG": play_test.PLAY_LOG_PERIOD, "TALMAR_RANDOM_SEED": str(self.seed),
                     "TALMAR_WEB_BASE": services.base, "TALMAR_PLUGIN_SCRIPT": standins,
                     "TALMAR_INTERNET_REACHABILITY": "2"}
            if self.options.desktop:
                extra["TALMAR_REPORTED_PLATFORM"] = "1"
            if self.options.shot:
                extra["TALMAR_PLAY_SHOTS"] = ",".join("%d=random-input-%d.png" % (f, f) for f in self.options.shot)
            total = self.frames + WAY_FRAMES * 2 + 200
            command = [self.options.player, "--headless", "--unpaced", "--frame-time", play_test.FRAME_TIME,
                       "--frames", str(total), "--input", "-", self.options.bundle]
            process = subprocess.Popen(command, env=play_test.player_environment(private, extra),
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            timer = threading.Timer(self.options.timeout or 120 + total * 0.05, self.stop, (process,))
            timer.start()
            reader = threading.Thread(target=self.read_output, args=(process,), daemon=True)
            reader.start()
            try:
                self.failure = self.drive(process, monkey)
                self.send(process, ["%d quit" % self.frame])
                try:
                    process.stdin.close()
                except OSError:
                    pass  # the player has gone: its status says how
                reader.join()
                status = process.wait()
            finally:
                timer.cancel()
            self.end_visit()
            self.counts = monkey.counts
            if self.run.timed_out:
                self.failure = "the player did not finish in time (at frame %d)" % self.frame
            elif not self.failure and status != 0:
                self.failure = "the player exited with status %s at frame %d" % (status, self.frame)
            if not self.failure:
                self.failure = self.check_log(play_test.error_log_entries(os.path.join(private, "errors.txt")))
        finally:
            if process and process.poll() is None:
                process.kill()
                process.wait()
            services.close()
            self.run.close()
            self.keep_shots(private)
            shutil.rmtree(private, ignore_errors=True)
            with open(os.path.splitext(self.run.log_path)[0] + ".input.txt", "w", encoding="utf-8") as f:
                f.write("".join(self.input_log))

    def keep_shots(self, private):
        """The frames asked for with --shot, beside the log as <log>-frame-<F>.png."""
        documents = os.path.join(play_test.application_folder(os.path.join(private, "data"), self.options.bundle),
                                 "Documents")
        for frame in self.options.shot or []:
            shot = os.path.join(documents, "random-input-%d.png" % frame)
            if os.path.isfile(shot):
                kept = "%s-frame-%d.png" % (os.path.splitext(self.run.log_path)[0], frame)
                shutil.copyfile(shot, kept)
                print("random input: frame %d is %s" % (frame, kept))
            else:
                print("random input: no shot of frame %d" % frame)

    def stop(self, process):
        self.run.timed_out = True
        process.kill()

    def drive(self, process, monkey):
        # The device lies flat (a sample keeps the shell from asking for the accelerometer again).
        if not self.step(process, [(0, "accel 0 0 -1")], 1):
            return "the player ended before its first frame"
        while self.frame < self.frames:
            stay = self.frame - self.visit_start
            goal = None
            if self.level in LEVELS and stay > LEVEL_STAY:
                goal = "Menu"
            elif self.level == "Menu" and stay > MENU_STAY:
                # The menu's level played least so far.
                goal = min(MENU_LEVELS, key=lambda name: (self.level_frames.get(name, 0), name))
            elif self.level not in LEVELS + ("Menu",) and stay > MENU_STAY:
                goal = "Menu"
            if goal:
                failure = self.follow(process, Way(goal), "the way on from %s to %s" % (self.level, goal))
                if failure:
                    return failure
                continue
            events, length = monkey.action(self.level, self.keys, stay)
            if not self.step(process, events, length, " ".join(monkey.note)):
                return "the player ended at frame %d on %s" % (self.frame, screen_of(self.level, self.keys))
        start = self.frame
        # Every action ends its touches and keys; the way back starts from the game as it was left.
        failure = self.follow(process, Way("Menu"), "the way back to the menu from %s" %
                              screen_of(self.level, self.keys))
        self.way_back = self.frame - start
        return failure

    def check_log(self, errors):
        """The first line that breaks the play test's clean-run rules, among the log's lines and the
        entries the player logged as errors (its error log); "" when there is none."""
        unclean = play_test.unclean_lines(self.run.lines, errors)
        return unclean[0] if unclean else ""

    def summary(self):
        levels = sorted(set(self.levels), key=self.levels.index)
        screens = sorted(self.screens)
        stay, level = self.longest
        counts = ", ".join("%d %s" % (n, what) for what, n in self.counts.items() if n)
        by_time = sorted(self.level_frames.items(), key=lambda item: -item[1])
        spent = " ".join("%s %d" % (name, n) for name, n in by_time)
        platform = " (desktop)" if self.options.desktop else ""
        return ("random input: seed %d%s, %d frames: %d levels (%s), %d level loads, %d screens; the longest stay %d "
                "frames (%s); the way back %d frames; %s\n  frames by level: %s\n  screens: %s" % (
                    self.seed, platform, self.frames, len(levels), " ".join(levels), len(self.levels), len(screens),
                    stay, level, self.way_back or 0, counts, spent, " ".join(screens)))


# The served score list: three records, so the Scores page has rows to scroll.
RECORDS = [("Ada", "12", "3400", "61", "900"), ("Bo", "9", "2100", "48", "400"), ("Cy", "5", "800", "30", "120")]


def main():
    parser = argparse.ArgumentParser(description="The random-input run of the game bundle.")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--frames", type=int, default=DEFAULT_FRAMES)
    parser.add_argument("--twice", action="store_true", help="play twice side by side and compare the play lines")
    parser.add_argument("--desktop", action="store_true",
                        help="report the desktop platform: the keys drive the player, touches act as the mouse")
    parser.add_argument("--player", default=os.path.join(play_test.BUILD, "XCode", "Classes", "talmar-player"))
    parser.add_argument("--bundle", default=os.path.join(play_test.BUILD, "GameBundle"))
    parser.add_argument("--shot", type=int, action="append", metavar="FRAME",
                        help="keep the frame whose Time.frameCount is FRAME as a PNG beside the log (repeatable)")
    parser.add_argument("--log")
    parser.add_argument("--timeout", type=float)
    options = parser.parse_args()
    if options.frames < 1:
        parser.error("--frames wants a whole number from 1")
    stem = "%s-%d" % ("desktop" if options.desktop else "seed", options.seed)
    log_path = options.log or os.path.join(play_test.BUILD, "Testing", "RandomInput", stem + ".log")
    paths = [log_path] + ([os.path.splitext(log_path)[0] + ".second.log"] if options.twice else [])
    runs = [RandomRun(options, options.seed, path) for path in paths]
    threads = [threading.Thread(target=run.play) for run in runs]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for run in runs:
        if run.failure:
            print("random input: seed %d: %s (log %s)" % (run.seed, run.failure, run.run.log_path))
            return 1
    print(runs[0].summary())
    if options.twice:
        difference = play_test.play_lines_differ(runs[0].run, runs[1].run)
        if difference:
            print("random input: seed %d: %s" % (options.seed, difference))
            return 1
        print("random input: both runs wrote the same %d play lines" % len(runs[0].run.play_lines()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
