#!/usr/bin/env python3
"""The headless play test of the game bundle (docs/play-test.md).

    play-test.py [options] SCENARIO          plays a scenario and prints its summary line
    play-test.py [options] --twice SCENARIO  plays it twice and compares the runs' play lines
    play-test.py [options] --load-level NAME loads one level for 60 frames and checks its log

A scenario file holds the player's scripted input lines (`<frame> <event>`, docs/player.md) and the
driver's own lines (start level, seed, frames, score records to serve, ordered log milestones,
score posts to expect, golden frames). The driver serves the game's web services on a loopback port,
gives the player a private data folder and a stand-in settings file, runs the player headless over
the bundle, checks the milestones in order over the log, compares the shots with their goldens and
prints one line: `play test: L levels, W waves, K kills[, results shown][, back at the menu]`, or
the first check that failed and the log file (exit status 1). A damaged scenario is refused with
its file and line (exit status 2).

Options: --player PROGRAM, --bundle FOLDER (default: the build folder's player and game bundle),
--log FILE (default <build>/Testing/PlayTest/<scenario>.log), --timeout SECONDS. With
TALMAR_UPDATE_GOLDEN=1 a missing or differing golden is written from the shot instead.
"""
import argparse
import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import urllib.parse
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TALMAR_SOURCE_DIR") or os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.environ.get("TALMAR_BINARY_DIR") or os.path.join(SOURCE, "build")

FRAME_TIME = "0.0333"
PLAY_LOG_PERIOD = "0.25"
DEFAULT_SEED = 7
LOAD_FRAMES = 60

# A golden frame matches when no channel of a pixel differs by more than this, but for a budget of
# one pixel in 200 (the rule of the player game's golden frames).
TOLERANCE_PER_CHANNEL = 12
TOLERANCE_OUTLIER_SHARE = 200

# Lines that make a run unclean: an exception, a missing class or file, a level that could not be
# loaded, a script message that found no object or receiver, a class member that is not built, an
# error or failure worded as such (a word of its own, so that a status named NoError is none; the
# device's extension list, which names GL_KHR_no_error, is not read), as the player tests' shared
# log check has it; and every entry the player logged as an error, an assert or an exception (its
# error log), whatever its words.
UNCLEAN = [
    (re.compile(r"Exception"), "an exception"),
    (re.compile(r"couldn't be found"), "a missing class"),
    (re.compile(r"couldn't be loaded"), "a level not loaded"),
    (re.compile(r"SendMessage: .*(not found|does not have receiver)"), "a lost message"),
    (re.compile(r": not built"), "a member not built"),
    (re.compile(r"(?<![A-Za-z])(error|Error|ERROR|failed|Failed|FAILED)"), "an error"),
    (re.compile(r"^play t=.* swollen=(?!-)"), "a label left swollen by its pulse"),
]

# What the web server answers for every run unless the scenario serves its own: a promotion text
# with nothing to show and an offer wall with no points to award (without them the arena's promotion
# request and the menu's points query meet the server's error reply, which the game logs as failed).
SERVED_DEFAULTS = {"/promo.txt": "LatestVersion^1.0^ShowPromo^false", "/offers/query": "id^-"}

# The stand-in plug-ins' answers for every run: banners load, sign-in succeeds.
STANDIN_DEFAULTS = [("banner", "load"), ("interstitial", "ready"), ("leaderboard.available", "yes"),
                    ("leaderboard.login", "ok"), ("leaderboard.report", "ok")]


# The source location the engine's log adds to a script's message; the checks read the message.
LOCATION = re.compile(r" \(Filename: [^()]* Line: [0-9]+\)$")


class ScenarioError(Exception):
    pass


class Scenario:
    def __init__(self, path):
        self.path = path
        self.folder = os.path.dirname(os.path.abspath(path))
        self.level = None
        self.seed = DEFAULT_SEED
        self.frames = None
        self.records = []      # (name, waves, score, ratio, cash)
        self.served = {}       # path -> body
        self.standins = []     # (key, value)
        self.settings = []     # (name, value)
        self.milestones = []   # (line number, text, compiled)
        self.posts = []        # (line number, text, compiled)
        self.shots = []        # (frame, golden path)
        self.input = []        # input lines, as written
        self.drive = []        # the game's play-driver steps, "<frame> <step>"
        self.in_view = False   # every state line must show the live player on screen and in sight
        self.screen = None     # the device screen, "<width>x<height>" (the player's --screen)
        self.screen_check = None  # the screen check's walk file
        self.read()

    def fail(self, number, what):
        raise ScenarioError("%s:%d: %s" % (self.path, number, what))

    def read(self):
        try:
            with open(self.path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except (OSError, UnicodeDecodeError) as e:
            raise ScenarioError("%s: cannot read: %s" % (self.path, e))
        for number, raw in enumerate(lines, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            rest = rest.strip()
            if word.isdigit():
                self.input.append(line)
            elif word == "level":
                if not re.fullmatch(r"[A-Za-z0-9_]+", rest):
                    self.fail(number, "a level is one name: %r" % rest)
                self.level = rest
            elif word in ("seed", "frames"):
                if not re.fullmatch(r"-?[0-9]+", rest) or (word == "frames" and int(rest) < 1):
                    self.fail(number, "%s wants a whole number%s: %r" % (word, " from 1" if word == "frames" else "", rest))
                setattr(self, word, int(rest))
            elif word == "record":
                parts = rest.split()
                if len(parts) != 5 or not all(p.isdigit() for p in parts[1:]) or "^" in parts[0]:
                    self.fail(number, "a record is: record <name> <waves> <score> <ratio> <cash>")
                self.records.append(tuple(parts))
            elif word == "serve":
                path, _, body = rest.partition(" ")
                if not path.startswith("/"):
                    self.fail(number, "a served path starts with /: %r" % path)
                self.served[path] = body
            elif word == "standin":
                key, _, value = rest.partition(" ")
                if not key or not value.strip():
                    self.fail(number, "a stand-in line is: standin <key> <value>")
                self.standins.append((key, value.strip()))
            elif word == "setting":
                name, _, value = rest.partition(" ")
                if not re.fullmatch(r"TALMAR_[A-Z0-9_]+", name) or name in DRIVER_SETTINGS:
                    self.fail(number, "a setting is one of the player's TALMAR_ settings the driver leaves alone: %r" % name)
                self.settings.append((name, value.strip()))
            elif word in ("expect", "post"):
                try:
                    pattern = re.compile(rest)
                except re.error as e:
                    self.fail(number, "not a regular expression: %s" % e)
                if not rest:
                    self.fail(number, "%s wants a regular expression" % word)
                (self.milestones if word == "expect" else self.posts).append((number, rest, pattern))
            elif word == "drive":
                frame, _, step = rest.partition(" ")
                if not frame.isdigit() or not step.strip():
                    self.fail(number, "a drive line is: drive <frame> <step>")
                self.drive.append("%s %s" % (frame, step.strip()))
            elif word == "screen":
                if not re.fullmatch(r"[0-9]+x[0-9]+", rest):
                    self.fail(number, "a screen is <width>x<height>: %r" % rest)
                self.screen = rest
            elif word == "screen-check":
                walk = os.path.join(self.folder, rest)
                if not rest or not os.path.isfile(walk):
                    self.fail(number, "no walk file %r" % rest)
                self.screen_check = walk
            elif word == "in-view":
                if rest:
                    self.fail(number, "in-view takes nothing more: %r" % rest)
                self.in_view = True
            elif word == "shot":
                frame, _, golden = rest.partition(" ")
                if not frame.isdigit() or int(frame) < 1 or not golden.strip().endswith(".png"):
                    self.fail(number, "a shot is: shot <frame> <golden .png>")
                if any(f == int(frame) for f, _ in self.shots):
                    self.fail(number, "frame %s is shot twice" % frame)
                self.shots.append((int(frame), os.path.join(self.folder, golden.strip())))
            else:
                self.fail(number, "not a driver line nor an input line: %r" % line)
        if self.frames is None:
            raise ScenarioError("%s: no frames line" % self.path)
        if self.drive and any(name == "TALMAR_PLAY_DRIVE" for name, _ in self.settings):
            raise ScenarioError("%s: drive lines and a TALMAR_PLAY_DRIVE setting both drive the player" % self.path)
        for frame, _ in self.shots:
            if frame > self.frames:
                raise ScenarioError("%s: the shot at frame %d comes after the last frame %d" % (self.path, frame, self.frames))


DRIVER_SETTINGS = {"TALMAR_START_LEVEL", "TALMAR_PLAY_LOG", "TALMAR_RANDOM_SEED", "TALMAR_WEB_BASE",
                   "TALMAR_PLUGIN_SCRIPT", "TALMAR_PLAY_SHOTS", "TALMAR_INTERNET_REACHABILITY", "TALMAR_ERROR_LOG",
                   "TALMAR_SCREEN_CHECK"}


# The loopback web services: the score list answers the scenario's records, a score post is kept.
class WebServices:
    def __init__(self, records, served, log):
        self.reply = "^".join("name^%s^waves^%s^score^%s^ratio^%s^cash^%s^end^%d" % (r + (i + 1,))
                              for i, r in enumerate(records))
        self.served = served
        self.log = log
        self.posts = []
        services = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def answer(self, status, body):
                # A served body of bytes (a picture) goes out as it is.
                binary = isinstance(body, bytes)
                data = body if binary else body.encode("utf-8")
                self.send_response(status)
                self.send_header("Content-Type", "application/octet-stream" if binary else "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def do_GET(self):
                path = urllib.parse.urlsplit(self.path).path
                services.log("web server: GET " + self.path)
                if re.fullmatch(r"/scores/[0-9]+", path):
                    self.answer(200, services.reply)
                elif path in services.served:
                    self.answer(200, services.served[path])
                else:
                    self.answer(404, "ERROR not served here")

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(min(length, 1 << 16)).decode("utf-8", "replace")
                if urllib.parse.urlsplit(self.path).path != "/post":
                    services.log("web server: POST " + self.path + " (not served)")
                    self.answer(404, "ERROR not served here")
                    return
                fields = " ".join("%s=%s" % (k, v.replace(" ", "_"))
                                  for k, v in urllib.parse.parse_qsl(body, keep_blank_values=True))
                services.posts.append(fields)
                services.log("web server: post " + fields)
                self.answer(200, "ok")

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.base = "http://127.0.0.1:%d" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


# PNG files: 8-bit grey, grey and alpha, RGB or RGBA, not interlaced (what the player and the goldens
# write); pixels come back as RGBA rows, top row first.
def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    at, header, idat = 8, None, []
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if len(chunk) != length:
            raise ValueError("%s: a chunk runs past the end" % path)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat.append(chunk)
        elif kind == b"IEND":
            break
        at += 12 + length
    if header is None:
        raise ValueError("%s: no header" % path)
    width, height, depth, colour, _, _, interlace = header
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace != 0 or width == 0 or height == 0:
        raise ValueError("%s: only 8-bit grey or colour PNG files without interlacing are read" % path)
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise ValueError("%s: %s" % (path, e))
    stride = width * channels
    if len(raw) < (stride + 1) * height:
        raise ValueError("%s: the pixel data is short" % path)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError("%s: row %d has filter %d" % (path, y, kind))
        rows.append(bytes(row))
        previous = row
    rgba = bytearray(width * height * 4)
    for y, row in enumerate(rows):
        out = y * width * 4
        if channels == 4:
            rgba[out:out + width * 4] = row
            continue
        for x in range(width):
            px = row[x * channels:(x + 1) * channels]
            grey = channels <= 2
            rgba[out + x * 4:out + x * 4 + 4] = bytes((px[0], px[0] if grey else px[1], px[0] if grey else px[2],
                                                       px[-1] if channels in (2, 4) else 255))
    return width, height, bytes(rgba)


def png_data(width, height, rgba):
    """An RGBA picture (rows top first) as the bytes of a PNG file."""
    raw = b"".join(b"\x00" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def write_png(path, width, height, rgba):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_data(width, height, rgba))


# Compares a shot with its golden; answers "" when it matches, else what differs. A failure writes the
# shot and a diff (red where a pixel is off, the golden dimmed elsewhere) under <build>/Testing/Golden.
def compare_with_golden(shot, golden):
    stem = os.path.splitext(os.path.basename(golden))[0]
    out = os.path.join(BUILD, "Testing", "Golden")
    updating = os.environ.get("TALMAR_UPDATE_GOLDEN") == "1"
    width, height, seen = read_png(shot)
    if not os.path.isfile(golden):
        if updating:
            shutil.copyfile(shot, golden)
            print("play test: golden written: " + golden)
            return ""
        write_png(os.path.join(out, stem + ".seen.png"), width, height, seen)
        return "no golden image %s; the shot is %s" % (golden, os.path.join(out, stem + ".seen.png"))
    gw, gh, gold = read_png(golden)
    if (gw, gh) != (width, height):
        write_png(os.path.join(out, stem + ".seen.png"), width, height, seen)
        return "the shot is %dx%d, the golden %s %dx%d" % (width, height, golden, gw, gh)
    diff = bytearray(len(gold))
    off, worst, first = 0, 0, None
    for i in range(0, len(gold), 4):
        largest = max(abs(seen[i] - gold[i]), abs(seen[i + 1] - gold[i + 1]), abs(seen[i + 2] - gold[i + 2]),
                      abs(seen[i + 3] - gold[i + 3]))
        worst = max(worst, largest)
        if largest > TOLERANCE_PER_CHANNEL:
            off += 1
            if first is None:
                first = ((i // 4) % width, (i // 4) // width)
            diff[i:i + 4] = b"\xff\x00\x00\xff"
        else:
            diff[i:i + 4] = bytes((gold[i] // 4, gold[i + 1] // 4, gold[i + 2] // 4, 255))
    budget = width * height // TOLERANCE_OUTLIER_SHARE
    if off <= budget:
        return ""
    if updating:
        shutil.copyfile(shot, golden)
        print("play test: golden renewed: " + golden)
        return ""
    write_png(os.path.join(out, stem + ".seen.png"), width, height, seen)
    write_png(os.path.join(out, stem + ".diff.png"), width, height, bytes(diff))
    return ("%d pixels differ from %s by more than %d (budget %d, largest difference %d, first at %s from the top "
            "left); the shot is %s, the diff %s" % (off, golden, TOLERANCE_PER_CHANNEL, budget, worst, first,
                                                    os.path.join(out, stem + ".seen.png"),
                                                    os.path.join(out, stem + ".diff.png")))


def application_folder(data_home, bundle):
    name = re.sub(r"[^A-Za-z0-9._-]", "_", os.path.basename(os.path.normpath(bundle)))
    if name in ("", ".", ".."):
        name = "default"
    return os.path.join(data_home, "talmar", name)


class Run:
    """One run of the player: its log lines (the player's output and the web server's lines, in the
    order they came) and what it left behind."""

    def __init__(self, log_path):
        self.log_path = log_path
        self.lines = []
        self.lock = threading.Lock()
        os.makedirs(os.path.dirname(log_path) or ".", exist_ok=True)
        self.file = open(log_path, "w", encoding="utf-8")
        self.status = None
        self.timed_out = False
        self.posts = []  # the score posts the web server received, as "key=value …"
        self.errors = []  # the entries of the player's error log, each its lines joined, without its source

    def log(self, line):
        with self.lock:
            self.lines.append(LOCATION.sub("", line))
            self.file.write(line + "\n")
            self.file.flush()

    def play(self, command, environment, timeout):
        process = subprocess.Popen(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL)
        timer = threading.Timer(timeout, self.stop, (process,))
        timer.start()
        try:
            for raw in process.stdout:
                self.log(raw.decode("utf-8", "replace").rstrip("\r\n"))
            self.status = process.wait()
        finally:
            timer.cancel()
        self.errors = error_log_entries(environment.get("TALMAR_ERROR_LOG"))

    def stop(self, process):
        self.timed_out = True
        process.kill()

    def close(self):
        self.file.close()

    def play_lines(self):
        return [line for line in self.lines if line.startswith("play ")]


# The entries of an error log the player kept (TALMAR_ERROR_LOG), each one message with its stack
# lines up to its source line, the lines joined by " | " and the source left out.
def error_log_entries(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except (OSError, TypeError):
        return []
    entries, entry = [], []
    for line in lines:
        entry.append(LOCATION.sub("", line).strip())
        if "(Filename:" in line:
            entries.append(" | ".join(part for part in entry if part))
            entry = []
    if entry:
        entries.append(" | ".join(part for part in entry if part))
    return entries


# The outside services' hosts are this machine, where none answers (unset, the engine logs that it
# cannot resolve them).
def player_environment(data_home, extra):
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith("TALMAR_") or k in ("TALMAR_SOURCE_DIR", "TALMAR_BINARY_DIR")}
    environment.update({"XDG_DATA_HOME": os.path.join(data_home, "data"),
                        "XDG_CACHE_HOME": os.path.join(data_home, "cache"),
                        "MESA_GLES_VERSION_OVERRIDE": os.environ.get("MESA_GLES_VERSION_OVERRIDE", "2.0"),
                        "TALMAR_ERROR_LOG": os.path.join(data_home, "errors.txt"),
                        "TALMAR_MASTER_SERVER_HOST": "127.0.0.1", "TALMAR_CONNECTION_TESTER_HOST": "127.0.0.1"})
    environment.update(extra)
    return environment


def player_out_of_view(lines):
    """The first state line of a level whose living player the camera does not show: its centre off
    the screen (or behind the camera), or an obstacle on the sight line from the camera to it.
    Answers "" when every such line shows it."""
    level = "-"
    for line in lines:
        if line.startswith("play level "):
            level = line[len("play level "):].strip()
            continue
        if not line.startswith("play t="):
            continue
        keys = dict(part.split("=", 1) for part in line.split(" ")[1:] if "=" in part)
        if keys.get("player", "-") == "-" or keys.get("dead") != "0" or "sight" not in keys:
            continue
        where = "%s at t=%s (player %s, camera %s)" % (level, keys.get("t"), keys.get("player"), keys.get("cam"))
        width, height = (480, 320) if keys.get("orientation") in ("3", "4") else (320, 480)
        seen = keys.get("seen", "-")
        if seen == "-":
            return "the player is behind the camera in " + where
        x, y = (float(v) for v in seen.split(","))
        if not (0 <= x <= width and 0 <= y <= height):
            return "the player is off the screen at %s in %s" % (seen, where)
        if keys["sight"] != "clear":
            return "%s hides the player from the camera in %s" % (keys["sight"], where)
    return ""


# The lines and error log entries that break the clean-run rules, but for those holding one of the
# expected texts (errors a run provokes on purpose).
def unclean_lines(lines, errors=(), expected=()):
    found = []
    for line in lines:
        if line.startswith("web server: ") or line.startswith("GL_") or any(text in line for text in expected):
            continue
        for pattern, what in UNCLEAN:
            if pattern.search(line):
                found.append("%s: %s" % (what, line))
                break
    for entry in errors:
        if not any(text in entry for text in expected) and not any(entry.split(" | ")[0] in seen for seen in found):
            found.append("an error: %s" % entry)
    return found


def write_run_files(private, scenario):
    """Writes the run's input file and plug-in stand-ins' settings file into its private folder;
    answers their paths."""
    input_path = os.path.join(private, "input.txt")
    with open(input_path, "w", encoding="utf-8") as f:
        f.write("\n".join(scenario.input) + "\n")
    standins = os.path.join(private, "plugin-standins.txt")
    with open(standins, "w", encoding="utf-8") as f:
        for key, value in STANDIN_DEFAULTS + scenario.standins:
            f.write("%s %s\n" % (key, value))
    return input_path, standins


def scenario_settings(scenario, services, standins):
    """The player's settings for a run of the scenario (its shots and own settings aside)."""
    extra = {"TALMAR_PLAY_LOG": PLAY_LOG_PERIOD, "TALMAR_RANDOM_SEED": str(scenario.seed),
             "TALMAR_WEB_BASE": services.base, "TALMAR_PLUGIN_SCRIPT": standins,
             "TALMAR_INTERNET_REACHABILITY": "2"}
    if scenario.level:
        extra["TALMAR_START_LEVEL"] = scenario.level
    return extra


def play_scenario(scenario, options, log_path):
    """Plays the scenario once; answers (run, the first failure or "")."""
    run = Run(log_path)
    private = tempfile.mkdtemp(prefix="talmar-play-test-")
    services = WebServices(scenario.records, dict(SERVED_DEFAULTS, **scenario.served), run.log)
    try:
        input_path, standins = write_run_files(private, scenario)
        extra = scenario_settings(scenario, services, standins)
        if scenario.shots:
            extra["TALMAR_PLAY_SHOTS"] = ",".join("%d=play-test-%d.png" % (f, f) for f, _ in scenario.shots)
        if scenario.drive:
            drive_path = os.path.join(private, "drive.txt")
            with open(drive_path, "w", encoding="utf-8") as f:
                f.write("\n".join(scenario.drive) + "\n")
            extra["TALMAR_PLAY_DRIVE"] = drive_path
        if scenario.screen_check:
            extra["TALMAR_SCREEN_CHECK"] = scenario.screen_check
        extra.update(dict(scenario.settings))
        screen = options.screen or scenario.screen
        command = [options.player, "--headless", "--unpaced", "--frame-time", FRAME_TIME, "--frames",
                   str(scenario.frames), "--input", input_path] + (["--screen", screen] if screen else []) + [options.bundle]
        run.play(command, player_environment(private, extra), options.timeout or 120 + scenario.frames * 0.25)
        run.posts = list(services.posts)
        failure = check_run(scenario, run, private, options.bundle)
        return run, failure
    finally:
        services.close()
        run.close()
        shutil.rmtree(private, ignore_errors=True)


def check_run(scenario, run, private, bundle):
    if run.timed_out:
        return "the player did not finish its %d frames in time" % scenario.frames
    if run.status != 0:
        return "the player exited with status %s" % run.status
    at = 0
    for index, (number, text, pattern) in enumerate(scenario.milestones, 1):
        while at < len(run.lines) and not pattern.search(run.lines[at]):
            at += 1
        if at == len(run.lines):
            return "milestone %d (line %d) missed: %s" % (index, number, text)
        at += 1
    if scenario.in_view:
        unseen = player_out_of_view(run.lines)
        if unseen:
            return unseen
    for number, text, pattern in scenario.posts:
        if not any(pattern.search(post) for post in run.posts):
            return "no score post (line %d) matches: %s" % (number, text)
    unclean = unclean_lines(run.lines, run.errors)
    if unclean:
        return unclean[0]
    documents = os.path.join(application_folder(os.path.join(private, "data"), bundle), "Documents")
    for frame, golden in scenario.shots:
        shot = os.path.join(documents, "play-test-%d.png" % frame)
        if not os.path.isfile(shot):
            return "no shot of frame %d" % frame
        try:
            mismatch = compare_with_golden(shot, golden)
        except (OSError, ValueError) as e:
            return "frame %d: %s" % (frame, e)
        if mismatch:
            return "frame %d: %s" % (frame, mismatch)
    return ""


# The summary of a passing run, from its play log: the levels loaded (by name), the waves fought
# (each level visit's highest wave seen outside a break) and the kills (each visit's highest count).
def summary(lines):
    levels, waves, kills = [], 0, 0
    visit_wave = visit_kills = 0
    results = False
    for line in lines:
        if line.startswith("play level "):
            waves, kills = waves + visit_wave, kills + visit_kills
            visit_wave = visit_kills = 0
            levels.append(line[len("play level "):].strip())
            continue
        if not line.startswith("play t="):
            continue
        keys = dict(part.split("=", 1) for part in line.split(" ")[1:] if "=" in part)
        if keys.get("break") == "0" and keys.get("wave", "-").isdigit():
            visit_wave = max(visit_wave, int(keys["wave"]))
        if keys.get("kills", "-").isdigit():
            visit_kills = max(visit_kills, int(keys["kills"]))
        if keys.get("results") == "1":
            results = True
    waves, kills = waves + visit_wave, kills + visit_kills
    text = "play test: %d levels, %d waves, %d kills" % (len(set(levels)), waves, kills)
    if results:
        text += ", results shown"
    if levels and levels[-1] == "Menu":
        text += ", back at the menu"
    return text


def play_lines_differ(first_run, second_run):
    """Where two runs' play lines first differ, with both logs; "" when they are the same."""
    first, second = first_run.play_lines(), second_run.play_lines()
    logs = "(logs %s and %s)" % (first_run.log_path, second_run.log_path)
    for index, (a, b) in enumerate(zip(first, second)):
        if a != b:
            return "the runs differ at play line %d:\n  %s\n  %s\n%s" % (index + 1, a, b, logs)
    if len(first) != len(second):
        return "the runs wrote %d and %d play lines %s" % (len(first), len(second), logs)
    return ""


def load_level(name, options, log_path):
    """Loads one level for 60 frames; answers (run, the first failure or "")."""
    run = Run(log_path)
    private = tempfile.mkdtemp(prefix="talmar-level-load-")
    try:
        extra = {"TALMAR_START_LEVEL": name, "TALMAR_PLAY_LOG": "1", "TALMAR_RANDOM_SEED": str(DEFAULT_SEED)}
        command = [options.player, "--headless", "--unpaced", "--frame-time", FRAME_TIME, "--frames",
                   str(LOAD_FRAMES), options.bundle]
        run.play(command, player_environment(private, extra), options.timeout or 120)
    finally:
        run.close()
        shutil.rmtree(private, ignore_errors=True)
    if run.timed_out:
        return run, "the player did not finish its %d frames in time" % LOAD_FRAMES
    if run.status != 0:
        return run, "the player exited with status %s" % run.status
    if "play level " + name not in run.lines:
        return run, "the level %s did not load" % name
    unclean = unclean_lines(run.lines, run.errors, options.expect_error or ())
    return run, unclean[0] if unclean else ""


def main():
    parser = argparse.ArgumentParser(description="The headless play test of the game bundle.")
    parser.add_argument("scenario", nargs="?")
    parser.add_argument("--player", default=os.path.join(BUILD, "XCode", "Classes", "talmar-player"))
    parser.add_argument("--bundle", default=os.path.join(BUILD, "GameBundle"))
    parser.add_argument("--log")
    parser.add_argument("--timeout", type=float)
    parser.add_argument("--twice", action="store_true", help="play twice and compare the play lines")
    parser.add_argument("--load-level", metavar="NAME", help="load one level for 60 frames")
    parser.add_argument("--screen", metavar="WxH", help="the device screen in pixels, over the scenario's own")
    parser.add_argument("--expect-error", metavar="TEXT", action="append",
                        help="with --load-level: an error holding TEXT is provoked on purpose (repeatable)")
    options = parser.parse_args()
    if options.screen and not re.fullmatch(r"[0-9]+x[0-9]+", options.screen):
        parser.error("--screen takes <width>x<height>: %r" % options.screen)
    logs = os.path.join(BUILD, "Testing", "PlayTest")

    if options.load_level:
        log_path = options.log or os.path.join(logs, "load-%s.log" % options.load_level)
        run, failure = load_level(options.load_level, options, log_path)
        if failure:
            print("level load: %s: %s (log %s)" % (options.load_level, failure, log_path))
            return 1
        print("level load: %s loads clean over %d frames" % (options.load_level, LOAD_FRAMES))
        return 0

    if not options.scenario:
        parser.error("a scenario file or --load-level is needed")
    try:
        scenario = Scenario(options.scenario)
    except ScenarioError as e:
        print("play test: %s" % e)
        return 2
    stem = os.path.splitext(os.path.basename(options.scenario))[0]
    if options.screen:
        stem += "-" + options.screen
    log_path = options.log or os.path.join(logs, stem + ".log")
    runs = []
    for count in range(2 if options.twice else 1):
        path = log_path if count == 0 else os.path.splitext(log_path)[0] + ".second.log"
        run, failure = play_scenario(scenario, options, path)
        if failure:
            print("play test: %s (log %s)" % (failure, path))
            return 1
        runs.append(run)
    print(summary(runs[0].lines))
    if options.twice:
        difference = play_lines_differ(runs[0], runs[1])
        if difference:
            print("play test: " + difference)
            return 1
        print("play test: both runs wrote the same %d play lines" % len(runs[0].play_lines()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
