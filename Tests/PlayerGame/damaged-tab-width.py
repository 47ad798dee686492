#!/usr/bin/env python3
"""Plays a copy of the game bundle in which one stored word is damaged: the tab width of the menu's
title label (the sprite text reading "TALMAR") becomes 2147483647, and the file's checksum is made
to match, as a deliberate edit would. The menu must load clean over 60
frames (no exception; the play test driver's clean-run rules) with exactly one message naming the
label. With --address-space-limit the player runs under that limit, so that a width taken as it is (a
string of two thousand million spaces) fails the run at once instead of taking the machine's memory
(not under the sanitizers, whose shadow memory needs the whole address space).

Usage: damaged-tab-width.py [--player P] [--bundle B] [--address-space-limit GIB] [--keep FOLDER]
--keep writes the damaged copy to FOLDER and keeps it (to play it by hand, under another build)."""

import argparse
import os
import resource
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.environ.get("TALMAR_SOURCE_DIR") or os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.environ.get("TALMAR_BINARY_DIR") or os.path.join(SOURCE, "build")
TITLE = struct.pack("<i", 6) + b"TALMAR"
# The stored settings around the width: line height scale 1.1, block anchor 4, justification 1, the
# width 4, then the tint (1, 1, 1, 1).
LAYOUT = struct.pack("<fiii4f", 1.1, 4, 1, 4, 1.0, 1.0, 1.0, 1.0)
WIDTH_AT = 12
HEADER_SIZE = 64
DAMAGED = 0x7FFFFFFF


def damage(bundle, copy):
    """Copies the bundle and damages the title's width; answers the damaged file's name."""
    shutil.copytree(bundle, copy, symlinks=True)
    data_folder = os.path.join(copy, "Data")
    for name in sorted(os.listdir(data_folder)):
        path = os.path.join(data_folder, name)
        if not name.startswith("level") or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = bytearray(f.read())
        title = data.find(TITLE)
        layout = data.find(LAYOUT, title) if title >= 0 else -1
        if layout < 0 or layout - title > 64:
            continue
        data[layout + WIDTH_AT:layout + WIDTH_AT + 4] = struct.pack("<i", DAMAGED)
        # The CRC-32 of everything after the header, stored in its last word.
        data[HEADER_SIZE - 4:HEADER_SIZE] = struct.pack("<I", zlib.crc32(bytes(data[HEADER_SIZE:])))
        with open(path, "wb") as f:
            f.write(data)
        return name
    raise SystemExit("damaged tab width: no level of %s holds the title label's settings" % bundle)


def address_space_limit(gib):
    if not gib:
        return None
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (gib << 30, gib << 30))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--player", default=os.path.join(BUILD, "XCode", "Classes", "talmar-player"))
    parser.add_argument("--bundle", default=os.path.join(BUILD, "GameBundle"))
    parser.add_argument("--address-space-limit", type=int, metavar="GIB")
    parser.add_argument("--keep", metavar="FOLDER")
    options = parser.parse_args()
    # The driver runs in a scratch folder of its own.
    options.player, options.bundle = os.path.abspath(options.player), os.path.abspath(options.bundle)
    private = tempfile.mkdtemp(prefix="talmar-damaged-tab-")
    try:
        copy = options.keep or os.path.join(private, "GameBundle")
        if options.keep and os.path.exists(copy):
            shutil.rmtree(copy)
        level = damage(options.bundle, copy)
        if options.keep:
            print("damaged tab width: the copy is %s (its %s damaged)" % (copy, level))
            return 0
        log = os.path.join(private, "menu.log")
        driver = subprocess.run([sys.executable, os.path.join(HERE, "play-test.py"), "--player", options.player,
                                 "--bundle", copy, "--log", log, "--load-level", "Menu",
                                 "--expect-error", 'Sprite text "Title": the tab width'],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, cwd=private,
                                preexec_fn=address_space_limit(options.address_space_limit))
        print(driver.stdout.decode("utf-8", "replace").rstrip())
        with open(log, encoding="utf-8", errors="replace") as f:
            messages = [line.rstrip("\n") for line in f if "the tab width" in line]
        if driver.returncode != 0:
            print("damaged tab width: the menu did not load clean (its %s damaged)" % level)
            return 1
        wanted = 'Sprite text "Title": the tab width %d is outside 0 to 32; 4 is used.' % DAMAGED
        if len(messages) != 1 or wanted not in messages[0]:
            print("damaged tab width: wanted one message \"%s\", got %d: %s" % (wanted, len(messages), messages))
            return 1
        print("damaged tab width: the menu plays with one message: %s" % wanted)
        return 0
    finally:
        shutil.rmtree(private, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
