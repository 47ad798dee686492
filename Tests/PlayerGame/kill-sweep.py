#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random moments of a scenario (by default the whole game:
a purchase in the menu, waves that pay credits, achievements) and checks what each kill left:

- the preferences file reads whole (its header, every line, its end line's count), whatever the
  moment; a temporary file a kill left between write and rename is counted, never read;
- nothing older than the last change is lost: the file's balance is the balance of the last or the
  last-but-one state line the run printed, or a newer one (never that of an older line alone), and
  every purchase and achievement the run logged before its last state line is in the file;
- the progress still verifies: the game started again on the same data reads the same balance
  (a failed check would reset it to the starting balance and quit).

Usage: kill-sweep.py [--runs N] [--seed S] [--near-changes SHARE] [--player P] [--bundle B] [SCENARIO]
A share of the runs (0.4 by default) is killed within 30 ms after the first or second purchase or
achievement the run logs, while the frame that made it ends and saves it.
Prints one line per run and a summary; exit status 1 when any run fails."""

import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "GameData", "Tools"))
from sibling import load_tool  # noqa: E402

play_test = load_tool("play_test", "play-test.py", HERE)

STATE = re.compile(r"^play t=([0-9.]+) .*\bcredits=([^ ]+)")
BOUGHT = re.compile(r"^Bought item (\S+)")
ACHIEVED = re.compile(r"^AchievementRecorder: achievement (\d+) recorded")
TYPES = set("cCiIsSlLqQfd@")
RESTART_FRAMES = 150


def unescape(text):
    return re.sub(r"%([0-9A-Fa-f]{2})", lambda m: chr(int(m.group(1), 16)), text)


def read_prefs(path):
    """The values of a preferences file as {key: (type, text)}; raises ValueError when it is damaged."""
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")
    if not data.endswith("\n"):
        raise ValueError("the last line has no newline")
    lines = data[:-1].split("\n")
    if not lines or lines[0] != "TalmarPrefs 1":
        raise ValueError("no header")
    values = {}
    for number, line in enumerate(lines[1:-1], 2):
        parts = line.split(" ")
        if len(parts) != 3 or len(parts[0]) != 1 or parts[0] not in TYPES:
            raise ValueError("line %d is not a value line: %r" % (number, line))
        values[unescape(parts[1])] = (parts[0], unescape(parts[2]))
    end = lines[-1].split(" ")
    if len(end) != 2 or end[0] != "end" or int(end[1]) != len(values):
        raise ValueError("a wrong end line: %r" % lines[-1])
    return values


def file_credits(values):
    if "Credits" not in values:
        return None
    kind, text = values["Credits"]
    return float.fromhex(text) if kind in "fd" else None


def same_credits(a, b):
    return a is not None and b is not None and abs(a - b) < 1e-4


class Player:
    """One player process, its lines read as they come."""

    def __init__(self, command, environment, folder):
        self.lines = []
        self.lock = threading.Lock()
        self.process = subprocess.Popen(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL, cwd=folder)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for raw in self.process.stdout:
            with self.lock:
                self.lines.append(play_test.LOCATION.sub("", raw.decode("utf-8", "replace").rstrip("\r\n")))

    def snapshot(self):
        with self.lock:
            return list(self.lines)

    def finish(self, timeout):
        try:
            self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.reader.join(5)


def environment_for(private, scenario, services, standins, extra=None):
    settings = play_test.scenario_settings(scenario, services, standins)
    settings.update(dict(scenario.settings))
    settings.update(extra or {})
    return play_test.player_environment(private, settings)


def one_run(index, scenario, options, rng):
    """Plays until a random moment and kills the player there; answers (ok, text, the run's lines and
    those of its restart)."""
    seen = []
    ok, text = kill_and_check(index, scenario, options, rng, seen)
    return ok, text, seen


def kill_and_check(index, scenario, options, rng, seen):
    private = tempfile.mkdtemp(prefix="talmar-kill-sweep-")
    services = play_test.WebServices(scenario.records, scenario.served, lambda line: None)
    try:
        input_path, standins = play_test.write_run_files(private, scenario)
        command = [options.player, "--headless", "--unpaced", "--frame-time", play_test.FRAME_TIME, "--frames",
                   str(scenario.frames), "--input", input_path, options.bundle]
        last_time = 0.02 + (scenario.frames - 2) * float(play_test.FRAME_TIME)
        # The last seconds of a scenario may print no state line (its player quits to the menu).
        target = rng.uniform(0.5, 0.9 * last_time)
        # Some runs are killed just after a purchase or an achievement instead, while its frame ends
        # and saves it.
        changes = rng.randint(1, 2) if rng.random() < options.near_changes else 0
        extra_delay = rng.uniform(0.0, 0.03 if changes else 0.06)
        player = Player(command, environment_for(private, scenario, services, standins), private)
        deadline = time.monotonic() + 300
        while time.monotonic() < deadline and player.process.poll() is None:
            lines = player.snapshot()
            if changes:
                if sum(1 for line in lines if BOUGHT.match(line) or ACHIEVED.match(line)) >= changes:
                    break
            else:
                states = [m for m in (STATE.match(line) for line in lines) if m]
                if states and float(states[-1].group(1)) >= target:
                    break
            time.sleep(0.001)
        time.sleep(extra_delay)
        if player.process.poll() is not None:
            player.finish(10)
            seen.extend(player.snapshot())
            tail = player.snapshot()[-3:]
            return False, "run %d: the player ended (status %s) before its kill; its last lines: %s" % (
                index, player.process.returncode, " | ".join(tail))
        player.process.send_signal(signal.SIGKILL)
        player.finish(10)
        lines = player.snapshot()
        seen.extend(lines)

        folder = play_test.application_folder(os.path.join(private, "data"), options.bundle)
        prefs = os.path.join(folder, "prefs")
        leftovers = [n for n in os.listdir(folder) if n.startswith("prefs.tmp-")] if os.path.isdir(folder) else []
        states = [(float(m.group(1)), m.group(2)) for m in (STATE.match(line) for line in lines) if m]
        killed_at = states[-1][0] if states else 0.0
        if not os.path.exists(prefs):
            if any(BOUGHT.match(line) for line in lines) or len(states) > 2:
                return False, "run %d: killed at t=%.2f: no preferences file" % (index, killed_at)
            return True, "run %d: killed at t=%.2f before the first save" % (index, killed_at)
        try:
            values = read_prefs(prefs)
        except ValueError as e:
            return False, "run %d: killed at t=%.2f: the preferences file is damaged: %s" % (index, killed_at, e)

        # The balance is that of the last or last-but-one state line, or a newer one (a change after the
        # last line, saved by a frame that ended before the kill); never one of an older line alone.
        credits = file_credits(values)
        shown = [float(c) for _, c in states if c != "-"]
        recent, older = shown[-2:], shown[:-2]
        if credits is None and shown:
            return False, "run %d: killed at t=%.2f: the file holds no balance" % (index, killed_at)
        if recent and not any(same_credits(credits, c) for c in recent) and any(same_credits(credits, c) for c in older):
            return False, ("run %d: killed at t=%.2f: the file holds %s credits, an older balance than the last "
                           "state lines' %s" % (index, killed_at, credits, recent))
        # What the run logged before its last state line came in an earlier frame, whose end saved it.
        last_state = max((i for i, line in enumerate(lines) if STATE.match(line)), default=-1)
        for line in lines[:last_state]:
            bought, achieved = BOUGHT.match(line), ACHIEVED.match(line)
            key = bought.group(1) if bought else ("Achievement" + achieved.group(1) if achieved else None)
            if key and values.get(key, ("", ""))[1] != "1":
                return False, "run %d: killed at t=%.2f: %s is missing from the file" % (index, killed_at, key)

        # Started again on the same data, the game reads the same balance: the check value verifies.
        restart = Player([options.player, "--headless", "--unpaced", "--frame-time", play_test.FRAME_TIME, "--frames",
                          str(RESTART_FRAMES), options.bundle],
                         environment_for(private, scenario, services, standins, {"TALMAR_START_LEVEL": "Menu"}), private)
        restart.finish(120)
        seen.append("---- started again ----")
        seen.extend(restart.snapshot())
        again = [m.group(2) for m in (STATE.match(line) for line in restart.snapshot()) if m]
        shown = float(again[-1]) if again and again[-1] != "-" else None
        if not same_credits(shown, credits):
            return False, ("run %d: killed at t=%.2f: started again, the game shows %s credits, the file held %s" %
                           (index, killed_at, shown, credits))
        owned = sorted(k for k, (t, v) in values.items() if v == "1" and not k.startswith("Screenmanager"))
        when = "%.0f ms after change %d" % (extra_delay * 1000, changes) if changes else "at random"
        return True, ("run %d: killed at t=%.2f (%s): the file reads whole, %s credits, %d temporary file(s) left; "
                      "started again with the same balance; set: %s" %
                      (index, killed_at, when, credits, len(leftovers), ", ".join(owned) or "-"))
    finally:
        services.close()
        shutil.rmtree(private, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="Kill the game at random moments and check its saved progress.")
    parser.add_argument("scenario", nargs="?", default=os.path.join(HERE, "whole-game.txt"))
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--near-changes", type=float, default=0.4, metavar="SHARE",
                        help="the share of runs killed just after a purchase or an achievement")
    parser.add_argument("--player", default=os.path.join(play_test.BUILD, "XCode", "Classes", "talmar-player"))
    parser.add_argument("--bundle", default=os.path.join(play_test.BUILD, "GameBundle"))
    options = parser.parse_args()
    # The players run in folders of their own, where a relative path would name nothing.
    options.player, options.bundle = os.path.abspath(options.player), os.path.abspath(options.bundle)
    try:
        scenario = play_test.Scenario(options.scenario)
    except play_test.ScenarioError as e:
        print("kill sweep: %s" % e)
        return 2
    rng = random.Random(options.seed)
    failed = 0
    logs = os.path.join(play_test.BUILD, "Testing", "KillSweep")
    os.makedirs(logs, exist_ok=True)
    for index in range(1, options.runs + 1):
        ok, text, lines = one_run(index, scenario, options, rng)
        log = os.path.join(logs, "run-%d.log" % index)
        with open(log, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        print(("" if ok else "FAILED ") + text + ("" if ok else " (log %s)" % log), flush=True)
        failed += 0 if ok else 1
    print("kill sweep: %d of %d runs kept their progress" % (options.runs - failed, options.runs))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
