#!/usr/bin/env python3
"""Writes the touches of the level-loop runs: Tests/PlayerGame/m2-level-loop.txt (Practice) and
Tests/PlayerGame/depot.txt (Depot). Each is a few taps (the help's NEXT button, PAUSE), then the aim
stick held and swept round (rate degrees a frame) while the move stick walks the player to and fro
along the axis (a turn every period frames, amp points off the stick's centre), both let go and
taken again every regrip frames.

Run from anywhere: python3 Tests/PlayerGame/make-m2-level-loop.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

PRACTICE_HEADER = """# The level loop in the Practice level, headless at 480 x 320 (view points, origin top left; frames
# 1/30 s apart). The practice help page opens about 5 s into wave 1: three taps on its NEXT button
# (near (352, 238)) close it. Two taps on PAUSE (near (451, 16)) pause and resume. Then the aim
# stick (centre near (410, 250)) is held and swept round, a quarter turn a second, so the player
# fires all the time, and the move stick (centre near (70, 250)) walks it left and right in turns,
# so that the enemies chasing it come into its line of fire instead of clinging to it; through
# waves 1 and 2, the intermission after wave 2 and the start of wave 3. Every wave's start lets
# the sticks go, so both are let go and taken again every 5 s."""

DEPOT_HEADER = """# The Depot level, headless at 480 x 320 (view points, origin top left; frames 1/30 s apart). From
# frame 90 the aim stick (centre near (410, 250)) is held and swept round, a quarter turn a second,
# so the player fires all the time, and the move stick (centre near (70, 250)) walks it left and
# right in turns, so that the enemies chasing it come into its line of fire; through waves 1 to 4
# and into wave 5's break. Every wave's start lets the sticks go, so both are let go and taken again
# every 5 s. The first walk west enters the help trigger beside the player's start: three taps of a third
# finger on the help's NEXT button (near (352, 238)) turn its three pages and close it."""

TARGETS = [
    ("m2-level-loop.txt", PRACTICE_HEADER, [(560, 352, 238), (575, 352, 238), (590, 352, 238), (610, 451, 16), (630, 451, 16)],
     650, 2450),
    ("depot.txt", DEPOT_HEADER, [(f, 352, 238, 2) for f in (150, 165, 180)], 90, 4000),
]
period, axis, rate, amp, regrip = 40, "x", 3.0, 60, 150


def touches(header, taps, start, end, walk_from=None, first_leg_north=0):
    """The taps, then the sweep from start to end; the move stick joins it at walk_from (by default
    the frame after start), its first leg leaning first_leg_north view points to the north."""
    walk_from = start + 1 if walk_from is None else walk_from
    out = [header]
    ev = []
    for tap in taps:
        f, x, y, finger = tap if len(tap) == 4 else tap + (0,)
        ev.append((f, "%d touch began %d %d %d" % (f, finger, x, y)))
        ev.append((f + 1, "%d touch ended %d %d %d" % (f + 1, finger, x, y)))
    cx, cy, r = 410, 250, 40
    lx, ly = 70, 250
    ev.append((start, "%d touch began 1 %d %d" % (start, cx, cy)))
    f = start + 2
    while f < end:
        if (f - start) % regrip == 0:
            ev.append((f, "%d touch ended 1 %d %d" % (f, cx, cy)))
            ev.append((f + 1, "%d touch began 1 %d %d" % (f + 1, cx, cy)))
            if period > 0 and f > walk_from:
                ev.append((f, "%d touch ended 0 %d %d" % (f, lx, ly)))
                ev.append((f + 1, "%d touch began 0 %d %d" % (f + 1, lx, ly)))
            f += 2
            continue
        a = math.radians((f - start) * rate)
        ev.append((f, "%d touch moved 1 %d %d" % (f, round(cx + r * math.cos(a)), round(cy + r * math.sin(a)))))
        f += 2
    ev.append((walk_from, "%d touch began 0 %d %d" % (walk_from, lx, ly)))
    f = walk_from + 2
    up = True
    lean = first_leg_north
    while period > 0 and f < end:
        ev.append((f, "%d touch moved 0 %d %d" % ((f, lx, ly - amp if up else ly + amp) if axis == "z" else (f, lx - amp if up else lx + amp, ly - lean))))
        lean = 0
        up = not up
        f += period
    ev.sort(key=lambda e: e[0])
    return out + [e[1] for e in ev]


if __name__ == "__main__":
    for name, header, taps, start, end in TARGETS:
        with open(os.path.join(HERE, name), "w") as f:
            f.write("\n".join(touches(header, taps, start, end)) + "\n")
