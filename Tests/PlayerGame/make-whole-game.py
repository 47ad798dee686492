#!/usr/bin/env python3
"""Writes Tests/PlayerGame/whole-game.txt, the play test driver's scenario of the whole game
(docs/play-test.md): the menu's taps, then the Depot level fought with the level-loop runs' aim
sweep (Tests/PlayerGame/make-m2-level-loop.py) from the frame the level loads, a pause and a
resume, then the help opened and closed on the way, until the player falls in wave 4; then the
results panel's name and post, Continue to the menu and the arena, left again through the pause
menu.

Run from anywhere: python3 Tests/PlayerGame/make-whole-game.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "GameData", "Tools"))
from sibling import load_tool  # noqa: E402

level_loop = load_tool("level_loop", "make-m2-level-loop.py", HERE)

# The frame the menu's LevelButtonB loads Depot on (its "play level Depot" line), and the frames after
# it: the sweep's start and end and the two PAUSE taps.
DEPOT_AT = 653
SWEEP = (90, 2395)
PAUSE_TAPS = (1500, 1530)
# The player stands near its start, clear of the help trigger west of it, and only aims until after
# the resume; then the move stick walks it to and fro, west first, into the trigger, and the help's
# three NEXT taps follow its opening. The waves' enemies shove the player about a metre south and a
# few east of its start on the way: the first leg leans WALK_LEAN view points north (the stick's
# reach is 60), so that it crosses the trigger (z from -13 to -7) and not the wall's foot below it.
WALK_FROM = PAUSE_TAPS[1] + 20
HELP_TAPS = (WALK_FROM + 60, WALK_FROM + 75, WALK_FROM + 90)
WALK_LEAN = 15
# The frame after the level loads that the mid-wave golden frame is taken at (wave 1's fight).
DEPOT_SHOT = 440
# The frame the player falls on (its first "dead=1" line), and the frames after it: the results
# panel's name, the post, Continue to the menu's pending page, then Home, Play and LevelButtonA to
# the arena, PAUSE and its Quit.
FALL_AT = 3717
TAIL_TAPS = [
    (FALL_AT + 37, 256, 186),   # NameField
    (FALL_AT + 57, 202, 237),   # SubmitNameButton
    (FALL_AT + 97, 163, 237),   # ContinueButton
    (FALL_AT + 197, 440, 298),  # HomeButton
    (FALL_AT + 257, 40, 298),   # PlayPageButton
    (FALL_AT + 317, 240, 144),  # LevelButtonA
    (FALL_AT + 447, 451, 16),   # PauseButton
    (FALL_AT + 487, 240, 179),  # QuitButton
]
TYPED = [(FALL_AT + 42, "keyboard text Ada"), (FALL_AT + 44, "keyboard done")]
FRAMES = FALL_AT + 607

HEADER = """# The whole game (written by Tests/PlayerGame/make-whole-game.py; docs/play-test.md), headless at
# 480 x 320 (view points, origin top left; frames 1/30 s apart). The bundle starts at the splash,
# which hands over to the intro after 3.5 s, the intro to the menu 5.2 s later. On the menu the page
# buttons lie along the bottom (y 298): PLAY 40, EXTRAS 120, OPTIONS 200, INFO 280, SCORES 360, HOME
# 440; the camera settles on a page's view 1 to 2 s after its tap. Scores shows the served records;
# Options' LOW, tapped on its word, lowers the detail; Extras, MORE and the fifth row's buy button
# buy the ammunition upgrade (15 credits, all the store holds); Play, NEXT and LevelButtonB load
# Depot. There the player stands at its start and the aim sweep fights waves 1 and 2; PAUSE pauses
# and resumes in wave 3; then the move stick walks the player to and fro, west first into the help
# trigger beside the start, and three NEXT taps close the help; the player falls in wave 4, about
# 102 s into the level. On the results panel the name Ada is typed into NameField and sent (the
# server gets the post), and ContinueButton opens the menu on its pending page, the shop; HOME, PLAY
# and LevelButtonA play the arena, where PAUSE and Quit go back to the menu. Through both levels the
# camera shows the living player, with nothing between it and the player (in-view)."""

DRIVER = """seed 7
frames %d
in-view
record Ada 12 3400 61 900
record Bo 9 2100 48 400
record Cy 5 800 30 120
serve /promo.txt LatestVersion^1.0^ShowPromo^false""" % FRAMES

MENU_TAPS = [
    (300, 360, 298),  # Scores
    (345, 200, 298),  # Options
    (385, 212, 97),   # DetailLow, on its word LOW: the radio takes in its label
    (410, 120, 298),  # Extras
    (440, 400, 45),   # MORE
    (500, 304, 223),  # the fifth row's buy button
    (530, 40, 298),   # Play
    (590, 440, 24),   # NEXT
    (650, 240, 144),  # LevelButtonB
]

MILESTONES = r"""expect ^play level Splash$
expect ^play level Intro$
expect ^play level Menu$
expect ^web server: GET /scores/1\?
expect ^play t=.* menuState=3 .*rows=[3-9]
expect ^play t=.* detail=skinA
expect ^play t=.* credits=0 .*owned=1
expect ^play level Depot$
expect ^play t=.* wave=1 break=1
expect ^play t=.* wave=1 break=0 .*kills=[1-9]
expect ^play t=.* wave=2 break=0
expect ^play t=.* paused=1
expect ^play t=.* paused=0
expect ^play t=.* help=1
expect ^play t=.* help=0 .*timeScale=1
expect ^play t=.* dead=1
expect ^play t=.* results=1
expect ^web server: post name=Ada
expect ^play t=.* resultsMessage=SCORE_SENT pad=
expect ^play level Menu$
expect ^play t=.* menuState=6
expect ^play t=.* menuState=0
expect ^play t=.* menuState=1
expect ^play level Arena$
expect ^play t=.* paused=1
expect ^play level Menu$
post ^name=Ada waves=4 """

SHOTS = """shot 290 Golden/WholeGameMenu.png
shot %d Golden/WholeGameDepot.png
shot %d Golden/WholeGameResults.png
shot %d Golden/WholeGameLast.png""" % (DEPOT_AT + DEPOT_SHOT, FALL_AT + 27, FRAMES)


def taps(frames_and_points, finger=0):
    lines = []
    for frame, x, y in frames_and_points:
        lines.append("%d touch began %d %d %d" % (frame, finger, x, y))
        lines.append("%d touch ended %d %d %d" % (frame + 1, finger, x, y))
    return lines


def depot_input():
    help_taps = [(DEPOT_AT + f, 352, 238, 2) for f in HELP_TAPS]
    pause_taps = [(DEPOT_AT + f, 451, 16, 2) for f in PAUSE_TAPS]
    end = DEPOT_AT + SWEEP[1]
    return level_loop.touches("", help_taps + pause_taps, DEPOT_AT + SWEEP[0], end,
                              walk_from=DEPOT_AT + WALK_FROM, first_leg_north=WALK_LEAN)[1:] + [
        "%d touch ended 1 410 250" % end, "%d touch ended 0 70 250" % end]


def tail_input():
    lines = taps(TAIL_TAPS)
    lines += ["%d %s" % typed for typed in TYPED]
    return sorted(lines, key=lambda line: int(line.split()[0]))


def main():
    text = "\n".join([HEADER, DRIVER, "", "\n".join(taps(MENU_TAPS)), "\n".join(depot_input()),
                      "\n".join(tail_input()), "",
                      MILESTONES, "", SHOTS]) + "\n"
    with open(os.path.join(HERE, "whole-game.txt"), "w") as out:
        out.write(text)


if __name__ == "__main__":
    main()
