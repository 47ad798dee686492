#!/usr/bin/env python3
"""Plays the headless game against a hostile web server on 127.0.0.1 (TALMAR_WEB_BASE) and measures
what each hostile reply costs the player:

- `idle-menu`, `idle-arena`: a well-behaved server (three score records, a promotion text without
  a promotion); the player's peak resident memory here is the reference of the other cases;
- `scores-60000`, `scores-60000-unannounced`: 60,000 score records in one reply (2.9 MB), its
  length announced or not; `scores-filled`: as many as 256 KiB holds (15,000 short records); each
  must be shown or refused within one second of the reply, with the menu answering the HOME tap
  that follows and its frames going on at their pace;
- `scores-endless`, `promo-endless`, `image-endless`, `offers-endless`: an endless body (no length,
  sent as fast as the player takes it) at the score list, the promotion text, the promotion image
  and the offer wall's points query;
- `promo-100mb`, `promo-100mb-unannounced`: a 100 MB promotion text, its length announced or not;
- `scores-20mb-name`: a score list whose one record has a 20 MB name;
- `promo-byte-a-second`: the promotion text sent one byte a second: its request must end by the
  transfers' low-speed timeout (30 s), with one message;
- `arena-21`: the promotion text never ends (a byte a second) while the player enters the arena,
  its title scene, 21 times: at no moment may more than one promotion request be open, and the
  player's threads must come back to what they were.

Every hostile case must cost less than 64 MB of peak resident memory over its idle reference and
end with exactly one message of the service that read the reply. Prints one line per case and a
summary; exit status 1 when a case fails.

Usage: hostile-server.py [--player P] [--bundle B] [--log-folder F] [CASE...]   (all cases by default)"""

import argparse
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "GameData", "Tools"))
from sibling import load_tool  # noqa: E402

play_test = load_tool("play_test", "play-test.py", HERE)

MB = 1024 * 1024
# What a hostile reply may cost over the idle player.
MEMORY_MARGIN = 64 * MB
# The promotion's text, naming no promotion, and one naming a promotion whose image the server
# serves at /promo.png.
PLAIN_PROMO = "LatestVersion^1.0^ShowPromo^false"
IMAGE_PROMO = "LatestVersion^1.0^PromoId^hostile^ShowPromo^true^StoreA^{base}/store^ImageA^{base}/promo.png"
RECORDS = [("Ada", 12, 3400, 61, 900), ("Bo", 9, 2100, 48, 400), ("Cy", 5, 800, 30, 120)]

# Menu taps (480 x 320 view points, Tests/PlayerGame/whole-game.txt): SCORES, then HOME.
SCORES_TAP = (360, 298)
HOME_TAP = (440, 298)
PLAY_TAP = (40, 298)
LEVEL_A_TAP = (240, 144)
PAUSE_TAP = (451, 16)
QUIT_TAP = (240, 179)

STATE = re.compile(r"^play t=([0-9.]+) ")


def score_reply(records):
    return "^".join("name^%s^waves^%s^score^%s^ratio^%s^cash^%s^end^%d" % (r + (i + 1,)) for i, r in enumerate(records))


class Behaviour:
    """What the server does for one path: `kind` is "text" (the body as fast as it is taken, its
    length announced or not),
    "endless" (bytes without end and without a length, as fast as they are taken), "sized" (`size`
    bytes, announced or not) or "trickle" (the body one byte a second)."""

    def __init__(self, kind, body=b"", size=0, announce=True, fill=b"a"):
        self.kind, self.body, self.size, self.announce, self.fill = kind, body, size, announce, fill


class HostileServer:
    """The game's web services on a loopback port, each path answered by its behaviour. Keeps, for
    every path, the requests it received, how many were open at once at most, and when each
    request's answer ended (sent whole, or closed by the player)."""

    def __init__(self, behaviours):
        self.behaviours = behaviours
        self.lock = threading.Lock()
        self.open = {}
        self.most_open = {}
        self.requests = []  # (path, started, ended, bytes sent, how it ended)
        server = self

        class Handler(play_test.http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_GET(self):
                server.serve(self)

            def do_POST(self):
                length = int(self.headers.get("Content-Length") or 0)
                self.rfile.read(min(length, 1 << 16))
                server.serve(self)

        self.http = play_test.http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.http.daemon_threads = True
        self.base = "http://127.0.0.1:%d" % self.http.server_address[1]
        self.thread = threading.Thread(target=self.http.serve_forever, daemon=True)
        self.thread.start()

    def behaviour_for(self, path):
        if re.fullmatch(r"/scores/[0-9]+", path):
            path = "/scores"
        return path, self.behaviours.get(path)

    def serve(self, handler):
        path, behaviour = self.behaviour_for(urllib.parse.urlsplit(handler.path).path)
        started = time.monotonic()
        with self.lock:
            self.open[path] = self.open.get(path, 0) + 1
            self.most_open[path] = max(self.most_open.get(path, 0), self.open[path])
        counter, how = [0], "sent"
        try:
            self.answer(handler, behaviour, counter)
        except (BrokenPipeError, ConnectionResetError, socket.timeout, OSError):
            how = "closed by the player"
        finally:
            with self.lock:
                self.open[path] -= 1
                self.requests.append((path, started, time.monotonic(), counter[0], how))
            handler.close_connection = True

    def answer(self, handler, behaviour, sent):
        """Answers by the behaviour; sent[0] counts the body's bytes written."""
        if behaviour is None:
            body = b"ERROR not served here"
            handler.send_response(404)
            handler.send_header("Content-Length", str(len(body)))
            handler.end_headers()
            handler.wfile.write(body)
            sent[0] = len(body)
            return
        handler.send_response(200)
        handler.send_header("Content-Type", "application/octet-stream" if behaviour.fill != b"a" else "text/plain")
        handler.send_header("Connection", "close")
        if behaviour.kind == "text":
            if behaviour.announce:
                handler.send_header("Content-Length", str(len(behaviour.body)))
            handler.end_headers()
            for at in range(0, len(behaviour.body), 65536):
                handler.wfile.write(behaviour.body[at:at + 65536])
                sent[0] += len(behaviour.body[at:at + 65536])
            return
        if behaviour.kind == "sized" and behaviour.announce:
            handler.send_header("Content-Length", str(behaviour.size))
        handler.end_headers()
        handler.wfile.flush()
        if behaviour.kind == "trickle":
            for byte in behaviour.body:
                handler.wfile.write(bytes((byte,)))
                handler.wfile.flush()
                sent[0] += 1
                # A second until the next byte, unless the player hangs up before.
                if select.select([handler.connection], [], [], 1.0)[0] and not handler.connection.recv(1):
                    raise ConnectionResetError("the player hung up")
            return
        chunk = behaviour.fill * 65536
        while behaviour.kind == "endless" or sent[0] < behaviour.size:
            part = chunk if behaviour.kind == "endless" else chunk[:behaviour.size - sent[0]]
            handler.wfile.write(part)
            sent[0] += len(part)

    def served(self, path):
        with self.lock:
            return [r for r in self.requests if r[0] == path]

    def close(self):
        self.http.shutdown()
        self.http.server_close()


def thread_count(pid):
    try:
        return len(os.listdir("/proc/%d/task" % pid))
    except OSError:
        return None


def connections_to(pid, port):
    """How many of the process's TCP sockets are connected (or connecting) to 127.0.0.1:`port`."""
    try:
        folder = "/proc/%d/fd" % pid
        inodes = set()
        for fd in os.listdir(folder):
            try:
                link = os.readlink(os.path.join(folder, fd))
            except OSError:
                continue
            if link.startswith("socket:["):
                inodes.add(link[8:-1])
        with open("/proc/%d/net/tcp" % pid) as f:
            rows = f.read().splitlines()[1:]
    except OSError:
        return None
    remote = "0100007F:%04X" % port
    return sum(1 for row in rows if row.split()[2] == remote and row.split()[9] in inodes)


class PlayerRun:
    """One headless player over the bundle: its lines with the time each arrived, its threads and
    its connections to the server sampled every 20 ms, and its peak resident memory (from the
    kernel when it ends)."""

    def __init__(self, options, server, level, frames, taps, paced=False, name="run"):
        self.private = tempfile.mkdtemp(prefix="talmar-hostile-")
        input_path = os.path.join(self.private, "input.txt")
        with open(input_path, "w", encoding="utf-8") as f:
            for frame, (x, y) in taps:
                f.write("%d touch began 0 %d %d\n%d touch ended 0 %d %d\n" % (frame, x, y, frame + 1, x, y))
        standins = os.path.join(self.private, "plugin-standins.txt")
        with open(standins, "w", encoding="utf-8") as f:
            for key, value in play_test.STANDIN_DEFAULTS:
                f.write("%s %s\n" % (key, value))
        settings = {"TALMAR_PLAY_LOG": play_test.PLAY_LOG_PERIOD, "TALMAR_RANDOM_SEED": "7",
                    "TALMAR_WEB_BASE": server.base, "TALMAR_PLUGIN_SCRIPT": standins,
                    "TALMAR_INTERNET_REACHABILITY": "2", "TALMAR_START_LEVEL": level,
                    # Under AddressSanitizer, freed memory is held back for a while (256 MB by
                    # default), which makes a run's peak vary by tens of megabytes from run to run;
                    # without that hold the peak is what the player itself holds.
                    "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "quarantine_size_mb=0"]))}
        command = [options.player, "--headless", "--frame-time", play_test.FRAME_TIME, "--frames", str(frames),
                   "--input", input_path, options.bundle]
        if not paced:
            command.insert(2, "--unpaced")
        self.lines = []  # (time, line)
        self.samples = []  # (time, threads, connections to the server)
        self.port = server.http.server_address[1]
        self.lock = threading.Lock()
        self.log_path = os.path.join(options.log_folder, name + ".log")
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=play_test.player_environment(self.private, settings),
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()
        self.done = threading.Event()
        self.sampler = threading.Thread(target=self.sample, daemon=True)
        self.sampler.start()

    def read(self):
        for raw in self.process.stdout:
            line = play_test.LOCATION.sub("", raw.decode("utf-8", "replace").rstrip("\r\n"))
            with self.lock:
                self.lines.append((time.monotonic(), line))

    def sample(self):
        while not self.done.is_set():
            threads, connections = thread_count(self.process.pid), connections_to(self.process.pid, self.port)
            if threads is not None and connections is not None:
                with self.lock:
                    self.samples.append((time.monotonic(), threads, connections))
            time.sleep(0.02)

    def finish(self, timeout):
        """Waits for the player (killing it after `timeout` seconds); answers its exit status."""
        timer = threading.Timer(timeout, self.process.kill)
        timer.start()
        try:
            _, status, usage = os.wait4(self.process.pid, 0)
        finally:
            timer.cancel()
        self.done.set()
        self.sampler.join(1)
        self.reader.join(5)
        self.process.returncode = os.waitstatus_to_exitcode(status)
        self.peak = usage.ru_maxrss * 1024
        self.seconds = time.monotonic() - self.started
        with open(self.log_path, "w", encoding="utf-8") as f:
            f.write("\n".join(line for _, line in self.lines) + "\n")
        shutil.rmtree(self.private, ignore_errors=True)
        return self.process.returncode

    def messages(self):
        with self.lock:
            return [line for _, line in self.lines]

    def first(self, pattern):
        """The first line matching `pattern` and when it came, or (None, None)."""
        with self.lock:
            for when, line in self.lines:
                if re.search(pattern, line):
                    return when, line
        return None, None


class Outcome:
    """What a case found: its facts, the checks that failed and, for an idle run, its peak."""

    def __init__(self, name):
        self.name, self.failures, self.facts, self.reference = name, [], [], None

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)

    def fact(self, text):
        self.facts.append(text)


# ---- the cases ----

# What each reader of the game may take (ScoreBoardLoader.MaxReplyBytes, PromotionLoader.MaxTextBytes
# and MaxImageBytes, OfferWallService.MaxReplyBytes), and its message when a reply is larger.
SCORES_LIMIT, PROMO_TEXT_LIMIT, PROMO_IMAGE_LIMIT, OFFERS_LIMIT = 256 * 1024, 16 * 1024, 4 * MB, 16 * 1024


def refused(limit):
    return r"larger than its limit of %d bytes" % limit


SCORES_LINE = r"^score board "
PROMO_TEXT_LINE = r"^PromotionLoader: the promotion text failed: "
PROMO_IMAGE_LINE = r"^PromotionLoader: the promotion image failed: "
OFFERS_LINE = r"^OfferWallService: the query failed: "

# The menu's runs: 20 s, SCORES tapped once the menu has settled, HOME 5 s later.
MENU_FRAMES = 600
SCORES_AT = 200
HOME_AT = SCORES_AT + 150


def menu_taps():
    return [(SCORES_AT, SCORES_TAP), (HOME_AT, HOME_TAP)]


def well_behaved():
    """The services as an honest server answers them."""
    return {"/scores": Behaviour("text", score_reply(RECORDS).encode()),
            "/promo.txt": Behaviour("text", PLAIN_PROMO.encode()),
            "/offers/query": Behaviour("text", play_test.SERVED_DEFAULTS["/offers/query"].encode())}


def play(options, name, hostile, level, frames, taps, paced=False):
    """Plays `frames` frames from `level` against the honest services with `hostile` (base ->
    {path: behaviour}) in their place; answers the run, the server and the player's exit status."""
    server = HostileServer({})
    try:
        server.behaviours.update(well_behaved())
        server.behaviours.update(hostile(server.base))
        run = PlayerRun(options, server, level, frames, taps, paced, name)
        status = run.finish(frames / 30 + 300)
        return run, server, status
    finally:
        server.close()


def common_checks(outcome, run, status, reference=None, provoked=None):
    """The player's exit, its log and its peak memory; lines matching `provoked`, the message the
    case's reply must draw (counted by one_message), are left out of the log's check."""
    outcome.reference = run.peak
    outcome.check(status == 0, "the player exited with status %s" % status)
    unclean = play_test.unclean_lines([l for l in run.messages() if not (provoked and re.search(provoked, l))])
    outcome.check(not unclean, "unclean log: %s" % "; ".join(unclean[:3]))
    capped = [l for l in run.messages() if "out of memory" in l]
    outcome.check(not capped, "the engine's own cap ended a download: %s" % "; ".join(capped[:2]))
    outcome.fact("peak %.0f MB" % (run.peak / MB))
    if reference is not None:
        over = run.peak - reference
        outcome.fact("%+.1f MB over idle" % (over / MB))
        outcome.check(over < MEMORY_MARGIN, "the peak is %.1f MB over the idle player's" % (over / MB))


def one_message(outcome, run, pattern, requests=1):
    """One message matching `pattern` for each of the reader's `requests`."""
    found = [l for l in run.messages() if re.search(pattern, l)]
    outcome.check(len(found) == requests, "%d messages %s for %d request(s)" % (len(found), pattern, requests))
    if found:
        outcome.fact("message: " + found[0][:160])


def idle_case(options, name, level):
    """The level against the honest services: the menu through the same Scores visit as the hostile
    score lists, the arena for as long as the other runs."""
    if level == "Menu":
        return scores_case(options, name, well_behaved()["/scores"], None, r": 3 players, 5 rows$")
    outcome = Outcome(name)
    run, _, status = play(options, name, lambda base: {}, level, MENU_FRAMES, [])
    common_checks(outcome, run, status)
    return outcome


def scores_case(options, name, behaviour, reference, board):
    """The Scores page against `behaviour`; `board` is a pattern of the board's log line. The board
    must come within a second of the reply's end (or of the player's hanging up on it), the frames
    go on at their pace after it, and the HOME tap that follows is answered."""
    outcome = Outcome(name)
    run, server, status = play(options, name, lambda base: {"/scores": behaviour}, "Menu", MENU_FRAMES, menu_taps())
    common_checks(outcome, run, status, reference, SCORES_LINE)
    one_message(outcome, run, SCORES_LINE)
    when, line = run.first(SCORES_LINE)
    outcome.check(line is not None and re.search(board, line), "the board's line is %r" % line)
    served = server.served("/scores")
    outcome.check(len(served) == 1, "%d score requests" % len(served))
    if served and when is not None:
        delay = when - served[0][2]
        outcome.fact("the board %.2f s after the reply ended (%.1f MB sent, %s)" % (delay, served[0][3] / MB, served[0][4]))
        outcome.check(delay < 1.0, "the board came %.2f s after the reply" % delay)
        with run.lock:
            times = [t for t, l in run.lines if t >= when and STATE.match(l)][:40]
        gaps = [b - a for a, b in zip(times, times[1:])]
        if gaps:
            outcome.fact("state lines after it at most %.0f ms apart" % (max(gaps) * 1000))
            outcome.check(max(gaps) < 1.0, "a gap of %.2f s between state lines after the board" % max(gaps))
    states = [l for l in run.messages() if STATE.match(l)]
    on_scores = [i for i, l in enumerate(states) if " menuState=3 " in l]
    outcome.check(bool(on_scores), "the Scores page never opened")
    outcome.check(bool(on_scores) and any(" menuState=0 " in l for l in states[on_scores[0]:]),
                  "the menu did not answer HOME after the scores")
    return outcome


def reply_case(options, name, path, behaviour, level, reference, message, promo=PLAIN_PROMO):
    """One service's reply replaced by `behaviour`; one `message` for each request it made."""
    outcome = Outcome(name)

    def hostile(base):
        return {path: behaviour, "/promo.txt": Behaviour("text", promo.format(base=base).encode())} \
            if path != "/promo.txt" else {path: behaviour}
    run, server, status = play(options, name, hostile, level, MENU_FRAMES, menu_taps() if level == "Menu" else [])
    common_checks(outcome, run, status, reference, message)
    served = server.served(path)
    outcome.check(len(served) >= 1, "the player never asked %s" % path)
    one_message(outcome, run, message, max(1, len(served)))
    for _, started, ended, sent, how in served:
        outcome.fact("%s: %.1f MB sent in %.2f s, %s" % (path, sent / MB, ended - started, how))
    return outcome


def trickle_case(options, name, reference):
    """The promotion text a byte a second, in the arena paced at 30 frames a second for 45 s."""
    outcome = Outcome(name)
    trickle = Behaviour("trickle", (PLAIN_PROMO * 10).encode())
    run, server, status = play(options, name, lambda base: {"/promo.txt": trickle}, "Arena", 45 * 30, [], paced=True)
    common_checks(outcome, run, status, reference, PROMO_TEXT_LINE)
    one_message(outcome, run, PROMO_TEXT_LINE)
    when, line = run.first(PROMO_TEXT_LINE)
    served = server.served("/promo.txt")
    outcome.check(len(served) == 1, "%d promotion requests" % len(served))
    outcome.check(line is not None and "Timeout" in line, "the request did not end by its timeout: %r" % line)
    if served and when is not None:
        seconds = when - served[0][1]
        outcome.fact("ended %.1f s after it started, %d bytes sent" % (seconds, served[0][3]))
        outcome.check(25 <= seconds <= 40, "the request ended after %.1f s, not by the 30 s timeout" % seconds)
    return outcome


def arena_entries_case(options, name, entries=21):
    """Enters the arena, the promotion's title scene, `entries` times (PAUSE, Quit, PLAY and
    LevelButtonA, 200 frames a round, paced) while the promotion text comes a byte a second."""
    outcome = Outcome(name)
    taps = []
    for entry in range(entries - 1):
        at = entry * 200
        taps += [(at + 60, PAUSE_TAP), (at + 90, QUIT_TAP), (at + 130, PLAY_TAP), (at + 170, LEVEL_A_TAP)]
    trickle = Behaviour("trickle", (PLAIN_PROMO * 100).encode())
    run, server, status = play(options, name, lambda base: {"/promo.txt": trickle}, "Arena", (entries - 1) * 200 + 90,
                               taps, paced=True)
    # The text that never ends ends by the transfers' timeout, once in each stay long enough for it.
    common_checks(outcome, run, status, provoked=PROMO_TEXT_LINE + "error Timeout was reached$")
    with run.lock:
        samples = list(run.samples)
        arrivals = [t for t, l in run.lines if l == "play level Arena"]
    outcome.fact("%d arena entries" % len(arrivals))
    outcome.check(len(arrivals) >= entries, "the arena was entered %d times, not %d" % (len(arrivals), entries))
    most = server.most_open.get("/promo.txt", 0)
    outcome.fact("%d promotion requests, at most %d open at once" % (len(server.served("/promo.txt")), most))
    outcome.check(most <= 1, "%d promotion requests were open at once" % most)
    # The promotion's connection and the other services' short ones.
    outcome.fact("at most %d connection(s) of the player to the server at once" % max((s[2] for s in samples), default=0))
    # The player's threads a second after each entry: a request left behind would add one each time.
    after = [next((s[1] for s in samples if s[0] >= t + 1.0), None) for t in arrivals]
    after = [n for n in after if n is not None]
    if after:
        outcome.fact("threads a second after each entry: %d to %d" % (min(after), max(after)))
        outcome.check(max(after) - min(after) <= 1, "the player's threads went from %d to %d" % (min(after), max(after)))
    return outcome


def cases():
    """Every case by name: a function of the options and the idle reference of a level."""
    many = score_reply([("P%d" % i, 1, 2, 3, 4) for i in range(60000)]).encode()
    # As many short records as the board's limit holds.
    filled = "^".join("name^%d^end^1" % i for i in range(15000)).encode()
    assert len(filled) < SCORES_LIMIT
    huge_name = score_reply([("N" * (20 * MB), 1, 2, 3, 4)]).encode()
    scores_refused = r"request failed: .*" + refused(SCORES_LIMIT)
    return {
        "idle-menu": lambda o, idle: idle("Menu"),
        "idle-arena": lambda o, idle: idle("Arena"),
        "scores-60000": lambda o, idle: scores_case(o, "scores-60000", Behaviour("text", many), idle("Menu"),
                                                    scores_refused),
        "scores-60000-unannounced": lambda o, idle: scores_case(o, "scores-60000-unannounced",
                                                                Behaviour("text", many, announce=False), idle("Menu"),
                                                                scores_refused),
        "scores-filled": lambda o, idle: scores_case(o, "scores-filled", Behaviour("text", filled), idle("Menu"),
                                                     r": 200 players, 14800 records beyond the first 200 passed over"),
        "scores-endless": lambda o, idle: scores_case(o, "scores-endless", Behaviour("endless"), idle("Menu"),
                                                      scores_refused),
        "scores-20mb-name": lambda o, idle: scores_case(o, "scores-20mb-name", Behaviour("text", huge_name, announce=False),
                                                        idle("Menu"), scores_refused),
        "promo-endless": lambda o, idle: reply_case(o, "promo-endless", "/promo.txt", Behaviour("endless"), "Arena",
                                                    idle("Arena"), PROMO_TEXT_LINE + ".*" + refused(PROMO_TEXT_LIMIT)),
        "promo-100mb": lambda o, idle: reply_case(o, "promo-100mb", "/promo.txt", Behaviour("sized", size=100 * MB),
                                                  "Arena", idle("Arena"), PROMO_TEXT_LINE + ".*" + refused(PROMO_TEXT_LIMIT)),
        "promo-100mb-unannounced": lambda o, idle: reply_case(o, "promo-100mb-unannounced", "/promo.txt",
                                                              Behaviour("sized", size=100 * MB, announce=False), "Arena",
                                                              idle("Arena"), PROMO_TEXT_LINE + ".*" + refused(PROMO_TEXT_LIMIT)),
        "image-endless": lambda o, idle: reply_case(o, "image-endless", "/promo.png", Behaviour("endless", fill=b"\x89"),
                                                    "Arena", idle("Arena"), PROMO_IMAGE_LINE + ".*" + refused(PROMO_IMAGE_LIMIT),
                                                    promo=IMAGE_PROMO),
        "offers-endless": lambda o, idle: reply_case(o, "offers-endless", "/offers/query", Behaviour("endless"), "Menu",
                                                     idle("Menu"), OFFERS_LINE + ".*" + refused(OFFERS_LIMIT)),
        "promo-byte-a-second": lambda o, idle: trickle_case(o, "promo-byte-a-second", idle("Arena")),
        "arena-21": lambda o, idle: arena_entries_case(o, "arena-21"),
    }


def report(outcome):
    text = "%s: %s" % (outcome.name, "; ".join(outcome.facts))
    if outcome.failures:
        text = "FAILED " + text + " -- " + "; ".join(outcome.failures)
    print(text, flush=True)


def main():
    table = cases()
    parser = argparse.ArgumentParser(description="The game against a hostile web server on 127.0.0.1.")
    parser.add_argument("cases", nargs="*", metavar="CASE", help="of: " + ", ".join(table))
    parser.add_argument("--player", default=os.path.join(play_test.BUILD, "XCode", "Classes", "talmar-player"))
    parser.add_argument("--bundle", default=os.path.join(play_test.BUILD, "GameBundle"))
    parser.add_argument("--log-folder", default=os.path.join(play_test.BUILD, "Testing", "HostileServer"))
    options = parser.parse_args()
    unknown = [c for c in options.cases if c not in table]
    if unknown:
        parser.error("unknown case %s (the cases: %s)" % (", ".join(unknown), ", ".join(table)))
    os.makedirs(options.log_folder, exist_ok=True)
    outcomes, idle_runs = [], {}

    def idle(level):
        """The idle player's outcome of `level`, played once; answers its peak."""
        if level not in idle_runs:
            idle_runs[level] = idle_case(options, "idle-" + level.lower(), level)
            outcomes.append(idle_runs[level])
            report(idle_runs[level])
        return idle_runs[level].reference

    for name in options.cases or list(table):
        outcome = table[name](options, idle)
        if isinstance(outcome, Outcome):
            outcomes.append(outcome)
            report(outcome)
    failed = [o for o in outcomes if o.failures]
    print("hostile server: %d of %d cases held (logs in %s)" % (len(outcomes) - len(failed), len(outcomes),
                                                                options.log_folder))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
