#!/usr/bin/env python3
"""Writes the camera sweeps of the two arenas: Tests/PlayerGame/arena-sweep.txt and
Tests/PlayerGame/depot-sweep.txt, play-test scenarios (docs/play-test.md) in which the game's play
driver walks the player along rows across the whole floor, near every wall, barricade and prop,
firing and turning all the while, and the driver checks in every state line that the camera shows
the player (in-view). Each row is walked from one side to the other at its z, then the player steps
to the next row; a step is given the frames its walk needs at the player's pace, and a little more.
The first walk goes into the level's help trigger, whose pages three or four taps on NEXT turn.
A level with an annex behind a gate then walks up to the gate, buys it with the use key (the cash
of the sweep's kills pays) and walks the annex in columns from end to end.

Run from anywhere: python3 Tests/PlayerGame/make-sweeps.py
"""
import math
import os
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))
PACE = 0.18     # metres a frame a step is given (the player walks about 0.2)
SPEED = 0.2     # metres a frame the player walks, to find when it enters the help trigger
SLACK = 12      # frames more for each step
START = 20      # the frame of the first step
RADIUS = 0.4    # the player's
NEXT = (352, 238)  # the help's NEXT button (view points)
TAP_GAP = 15    # frames between the taps that turn the help's pages
USE_KEY = 101   # the use button's key (docs/player.md, "Input files")
USE_PAUSE = 60  # frames the player stands before a gate while the use key buys it

LEVELS = [
    # name, file, start (x, z), the rows' x extent, the rows' z, the help trigger (x, z, width,
    # depth), its pages and the first and last page of its chain, the annex (the point before its
    # gate, its columns' x, their z extent) or None, a comment
    ("Arena", "arena-sweep.txt", (0.0, 0.0), (-13.5, 13.5), [-13.5, -11, -8, -5, -2, 1, 4, 7, 10, 13.5],
     ((-10, 6, 4, 4), 4, ("HelpPageA1", "HelpPageA4")), None,
     "the arena, 30 x 30 m inside its walls: rows from the south wall, along the barricades of the south zone, "
     "to the north wall"),
    ("Depot", "depot-sweep.txt", (5.0, -9.0), (-19.3, 13.3),
     [-15.3, -12.5, -9.5, -6.5, -3.5, -0.5, 2.5, 5.5, 8.5, 11.5, 15.3], ((2.5, -9, 2, 8), 3, ("PracticeHelpPage", "HelpPageC3")),
     ((13.6, 0.0), [15.3, 17.2, 19.1], (-15.3, 15.3)),
     "the hall of Depot: rows from the south wall, along its barricades, stations and shop corner, past "
     "the traps, the crate and the lamps, to the north wall; then the gate in the annex's partition is "
     "bought and the annex walked in columns"),
]


def walks(start, extent, rows, first, annex=None):
    """The walks (frame, x, z) and the frames of the use key's presses: to the first point, then
    along each row and on to the next; with an annex, to the point before its gate, where the player
    stands while the use key is pressed, then through the gate and along each of the annex's columns."""
    out, frame, (x, z), left = [], START, start, True
    presses = []

    def go(tx, tz, pause=0):
        nonlocal frame, x, z
        out.append((frame, tx, tz))
        frame += int(math.hypot(tx - x, tz - z) / PACE) + SLACK + pause
        x, z = tx, tz

    go(*first)
    for row in rows:
        for tx in ((extent[0], extent[1]) if left else (extent[1], extent[0])):
            go(tx, row)
        left = not left
    if annex:
        (gx, gz), columns, ends = annex
        go(gx, gz, USE_PAUSE)
        presses = [frame - USE_PAUSE + 10 + 15 * n for n in range(3)]
        go(columns[0], gz)
        for n, cx in enumerate(columns):
            for tz in (ends if n % 2 == 0 else ends[::-1]):
                go(cx, tz)
    return out, frame, presses


def entry_frame(start, steps, trigger):
    """The first frame at which the walked player touches the trigger's box."""
    (cx, cz, w, d), (x, z) = trigger, start
    ends = [f for f, _, _ in steps[1:]] + [steps[-1][0] + 100000]
    for (frame, tx, tz), end in zip(steps, ends):
        for f in range(frame, end):
            if abs(x - cx) <= w / 2 + RADIUS and abs(z - cz) <= d / 2 + RADIUS:
                return f
            step = math.hypot(tx - x, tz - z)
            if step < 1e-6:
                break
            k = min(1.0, SPEED / step)
            x, z = x + (tx - x) * k, z + (tz - z) * k
    return None


def scenario(name, start, extent, rows, help_trigger, annex, comment):
    trigger, pages, (first_page, last_page) = help_trigger
    # The first walk goes straight into the help trigger, so that it opens at a frame known from the
    # start, not after a sweep whose pace the fight may change.
    steps, frames, presses = walks(start, extent, rows, (trigger[0], trigger[1]), annex)
    opened = entry_frame(start, steps, trigger)
    # The help stops the game while it shows: the walks after it wait as long.
    taps = [opened + TAP_GAP * (n + 1) for n in range(pages)]
    held = TAP_GAP * (pages + 1)
    lines = ["drive %d fire on" % START, "drive %d turn 90" % START]
    lines += ["drive %d walk %g %g" % (f + (held if f > opened else 0), x, z) for f, x, z in steps]
    for tap in taps:
        lines += ["%d touch began 2 %d %d" % (tap, NEXT[0], NEXT[1]), "%d touch ended 2 %d %d" % (tap + 1, NEXT[0], NEXT[1])]
    for press in presses:
        lines += ["%d key down %d" % (press + held, USE_KEY), "%d key up %d" % (press + held + 1, USE_KEY)]
    # The player's centre stops short of a wall by its radius: the row's whole metres are the mark.
    last = "%d" % int(rows[-1])
    # With an annex, the gate is bought and the annex's last column reached.
    bought = ["expect ^play t=.* gate=1", "expect ^play t=.* player=%d\\.[0-9]+," % int(annex[1][-1])] if annex else []
    intro = textwrap.wrap("The camera sweep of %s, written by Tests/PlayerGame/make-sweeps.py: %s." % (name, comment), 98)
    header = ["# " + line for line in intro] + [
              "# The play driver walks the player along every row, firing and turning; every state line must show",
              "# the living player on the screen with nothing between the camera and it (in-view). The first",
              "# walk enters the help trigger, which opens the help at frame %d; %d taps of a third finger on NEXT" % (opened, pages),
              "# turn its pages, %s to %s, and close it. The first page is a golden frame." % (first_page, last_page),
              "level %s" % name, "frames %d" % (frames + held + 30), "in-view", "expect ^play level %s$" % name,
              "expect ^play t=.* help=1 .*page=%s " % first_page, "expect ^play t=.* help=1 .*page=%s " % last_page,
              "expect ^play t=.* help=0",
              "shot %d Golden/%sHelp.png" % (opened + TAP_GAP // 2, name),
              # The last row is reached.
              "expect ^play t=.* player=[-0-9.]+,[0-9.]+,%s" % last.replace(".", r"\.")] + bought
    return "\n".join(header + lines) + "\n"


if __name__ == "__main__":
    for name, file_name, start, extent, rows, help_trigger, annex, comment in LEVELS:
        with open(os.path.join(HERE, file_name), "w") as f:
            f.write(scenario(name, start, extent, rows, help_trigger, annex, comment))
