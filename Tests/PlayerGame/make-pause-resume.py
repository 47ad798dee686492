#!/usr/bin/env python3
"""Writes Tests/PlayerGame/pause-resume.txt, the play test driver's scenario of the pause menu's
RESUME button (docs/play-test.md): from the menu into the arena, where PAUSE pauses and RESUME is
tapped at its centre and just inside each of its four edges, each tap followed by a state line that
says the game runs again; then PAUSE and QUIT back to the menu, into Depot, and the same five taps
there, which then plays on into its first wave.

Run from anywhere: python3 Tests/PlayerGame/make-pause-resume.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# View points, origin top left (480 x 320). RESUME is 80 x 22.4 points centred on (240, 124.8);
# the places are its centre and 2 points inside its left, right, top and bottom edges.
PAUSE = (451, 16)
QUIT = (240, 179)
RESUME_PLACES = [(240, 125), (202, 125), (278, 125), (240, 116), (240, 134)]
PLAY, NEXT, LEVEL = (40, 298), (440, 22), (240, 144)
# Frames: the menu's PLAY, then its level button (the arena loads in the frame after the tap); the
# first pause of each level; each pause and its RESUME tap CYCLE frames apart, the RESUME tap
# AFTER frames after its PAUSE tap.
ARENA_TAPS = (30, 90)
ARENA_FIRST = 150
DEPOT_TAPS = (330, 390, 450)
DEPOT_FIRST = 520
CYCLE, AFTER = 20, 10
FRAMES = 900


def tap(frame, place):
    x, y = place
    return ["%d touch began 0 %d %d" % (frame, x, y), "%d touch ended 0 %d %d" % (frame + 1, x, y)]


def frames_between(first, last):
    """A regular expression matching the play log's frame key for the frames first to last."""
    return "frame=(?:%s) " % "|".join(str(f) for f in range(first, last + 1))


def cycles(first):
    """The five pause and resume taps from frame first, and the milestones that check each: a state
    line while paused, then one after the RESUME tap and before the next PAUSE tap with the game
    running at its time scale again."""
    inputs, milestones = [], []
    for i, place in enumerate(RESUME_PLACES):
        pause_at = first + CYCLE * i
        resume_at = pause_at + AFTER
        inputs += tap(pause_at, PAUSE) + tap(resume_at, place)
        milestones.append("expect ^play t=.* paused=1 .*%s" % frames_between(pause_at + 1, resume_at))
        milestones.append("expect ^play t=.* paused=0 .*timeScale=1 %s" % frames_between(resume_at + 2, pause_at + CYCLE))
    return inputs, milestones


def main():
    arena_inputs, arena_checks = cycles(ARENA_FIRST)
    depot_inputs, depot_checks = cycles(DEPOT_FIRST)
    quit_pause = ARENA_FIRST + CYCLE * len(RESUME_PLACES)
    lines = [
        "# RESUME on the pause menu (written by Tests/PlayerGame/make-pause-resume.py; docs/play-test.md),",
        "# headless at 480 x 320 (view points, origin top left; frames 1/30 s apart): from the menu into",
        "# the arena, PAUSE and RESUME five times, RESUME tapped at its centre and 2 points inside each",
        "# edge; PAUSE and QUIT to the menu, NEXT into Depot and the same five taps there. Each tap must",
        "# resume the game; Depot then plays on into its first wave.",
        "level Menu",
        "frames %d" % FRAMES,
        "",
    ]
    lines += tap(ARENA_TAPS[0], PLAY) + tap(ARENA_TAPS[1], LEVEL)
    lines += arena_inputs
    lines += tap(quit_pause, PAUSE) + tap(quit_pause + AFTER, QUIT)
    lines += tap(DEPOT_TAPS[0], PLAY) + tap(DEPOT_TAPS[1], NEXT) + tap(DEPOT_TAPS[2], LEVEL)
    lines += depot_inputs
    lines += ["", "expect ^play level Arena$"] + arena_checks
    lines += ["expect ^play t=.* paused=1 ", "expect ^play level Menu$", "expect ^play level Depot$"] + depot_checks
    lines += ["expect ^play t=.* wave=1 break=0 .*paused=0 "]
    with open(os.path.join(HERE, "pause-resume.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
