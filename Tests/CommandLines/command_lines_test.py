#!/usr/bin/env python3
"""The project's scripts explain themselves and hand the player no setting it calls unknown.

  command_lines_test.py SOURCE_DIR PLAYER BUNDLE

For scripts/play, scripts/test and scripts/build: --help (and -h) prints the usage and exits 0
before anything is installed or built, and names every option the script's own argument loop takes
(read from its `case` patterns, so a new option without help fails here); an unknown option is
refused with the usage and exit status 2. scripts/play refuses a level the game lacks (exit status
2, naming the game's levels) before anything is built, and a build folder without the player with
exit status 1 (not as a success). Then the player runs one frame headless on BUNDLE with every
TALMAR_ setting the scripts read or set, and must report none of them as unknown.
"""
import os
import re
import shutil
import subprocess
import sys

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def case_patterns(script_text):
    """The option patterns of the script's argument loop: `--level)`, `--help|-h)`, `-D?*)`."""
    patterns = []
    for match in re.finditer(r"^\s+((?:-[-\w?*]+)(?:\|-[-\w?*]+)*)\)", script_text, re.MULTILINE):
        for pattern in match.group(1).split("|"):
            # A glob (`-D?*`) is named by its fixed start (`-DNAME=VALUE`).
            patterns.append((pattern.rstrip("?*"), pattern != pattern.rstrip("?*")))
    return patterns


def run(command, env=None, timeout=60):
    return subprocess.run(command, capture_output=True, text=True, env=env, timeout=timeout,
                          stdin=subprocess.DEVNULL)


def main():
    source, player, bundle = sys.argv[1:4]
    # A display would make scripts/play open a window; no build folder may be touched either.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["BUILD_DIR"] = os.path.join(os.environ.get("TMPDIR", "/tmp"), "command-lines-no-build-%d" % os.getpid())
    env["TALMAR_PLAY_NO_BUILD"] = "1"
    settings = set()
    for name in ("play", "test", "build"):
        path = os.path.join(source, "scripts", name)
        with open(path) as f:
            text = f.read()
        settings |= set(re.findall(r"\bTALMAR_[A-Z0-9_]+", text))
        patterns = case_patterns(text)
        check(len(patterns) >= 2, "scripts/%s: no options found in its argument loop" % name)
        for flag in ("--help", "-h"):
            result = run(["bash", path, flag], env)
            check(result.returncode == 0, "scripts/%s %s: exit status %d" % (name, flag, result.returncode))
            check("usage: scripts/%s" % name in result.stdout, "scripts/%s %s: no usage line:\n%s" % (name, flag, result.stdout))
            for pattern, glob in patterns:
                check(re.search(r"(^|\s)%s%s" % (re.escape(pattern), "" if glob else r"\b"), result.stdout) is not None,
                      "scripts/%s %s does not name its option %s" % (name, flag, pattern))
        check(not os.path.exists(env["BUILD_DIR"]), "scripts/%s --help touched the build folder" % name)
        result = run(["bash", path, "--no-such-option"], env)
        output = result.stdout + result.stderr
        check(result.returncode == 2, "scripts/%s --no-such-option: exit status %d\n%s" % (name, result.returncode, output))
        check("usage: scripts/%s" % name in output, "scripts/%s --no-such-option: no usage:\n%s" % (name, output))

    play = os.path.join(source, "scripts", "play")
    result = run(["bash", play, "--level", "Nowhere"], env)
    check(result.returncode == 2 and "play: the game has no level \"Nowhere\"; its levels: Splash " in result.stdout,
          "scripts/play --level Nowhere: exit status %d\n%s" % (result.returncode, result.stdout + result.stderr))
    result = run(["bash", play, "--level", "Arena"], env)
    check(result.returncode == 1 and ("play: no player in " + env["BUILD_DIR"]) in result.stdout,
          "scripts/play without a built player: exit status %d\n%s" % (result.returncode, result.stdout + result.stderr))
    check(not os.path.exists(env["BUILD_DIR"]), "scripts/play touched the build folder")

    check("TALMAR_PLAY_NO_BUILD" in settings, "the scripts' settings were not found: %s" % sorted(settings))
    player_env = dict(os.environ)
    for setting in settings:
        player_env.setdefault(setting, "1")
    # Settings whose value the player reads are given a sound one: only their names are on trial.
    player_env.pop("TALMAR_START_LEVEL", None)
    player_env["TALMAR_REPORTED_PLATFORM"] = "8"
    result = run([player, "--headless", "--frames", "1", bundle], player_env, timeout=120)
    output = result.stdout + result.stderr
    check(result.returncode == 0, "the player on %s: exit status %d\n%s" % (bundle, result.returncode, output[-3000:]))
    unknown = [line for line in output.splitlines() if line.startswith("Unknown setting ")]
    check(not unknown, "the player calls the scripts' settings unknown: %s" % unknown)

    for failure in failures:
        print("FAILED: " + failure)
    if failures:
        return 1
    print("command lines: %d scripts explain their options; %d script settings known to the player"
          % (3, len(settings)))
    return 0


if __name__ == "__main__":
    try:
        status = main()
    finally:
        # A script that ignored --help may have begun a build there.
        shutil.rmtree(os.path.join(os.environ.get("TMPDIR", "/tmp"), "command-lines-no-build-%d" % os.getpid()),
                      ignore_errors=True)
    sys.exit(status)
