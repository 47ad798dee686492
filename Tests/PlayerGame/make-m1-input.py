#!/usr/bin/env python3
"""Writes Tests/PlayerGame/m1-first-level.txt and barricades-traps.txt, the input files of the first
level's runs: touches on the two thumb sticks, by frame (1/30 s apart), at 480 x 320 view points (origin top left). The move
stick's centre lies at (70, 250), the aim stick's at (410, 250); screen up walks or aims north (+z),
screen right east (+x).

Run from anywhere: python3 Tests/PlayerGame/make-m1-input.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MOVE = (70, 250)      # finger 0
AIM = (410, 250)      # finger 1
DEFLECTION = 60       # points off the move stick's centre
AIM_RADIUS = 60       # the aim knob's circle
TURN_RATE = 90.0      # degrees of heading a second
AIM_FROM = 300        # the aim stick is held from this frame on
AIM_STEP = 2          # frames between two drags of the aim knob
SIDE = 35             # frames the walk takes for a side of its square
LAST = 1900
REGRIP = 1240         # a frame just after wave 2 starts, which lets go of the sticks: both grip again
STAND_FROM = 1640     # the first level's run stands still from here, taking the blows of wave 2


def touch(frame, phase, finger, point):
    return (frame, finger, "%d touch %s %d %d %d" % (frame, phase, finger, round(point[0]), round(point[1])))


def walk(dz):
    """The move knob pulled up (dz > 0, north) or down (south)."""
    return (MOVE[0], MOVE[1] - dz * DEFLECTION)


def square_walk(first, last):
    """Held from `first` to `last`: round a square, one side (south, east, north, west) every SIDE
    frames; the finger lifts and grips again at REGRIP, since a wave's start lets go of the sticks."""
    sides = [(0, -1), (1, 0), (0, 1), (-1, 0)]
    lines = [touch(first, "began", 0, MOVE)]
    point = MOVE
    for frame in range(first + 1, last):
        k = (frame - first - 1) // SIDE
        dx, dz = sides[k % 4]
        side = (MOVE[0] + dx * DEFLECTION, MOVE[1] - dz * DEFLECTION)
        if frame == REGRIP:
            lines.append(touch(frame, "ended", 0, point))
            lines.append(touch(frame + 1, "began", 0, MOVE))
            point = MOVE
        elif side != point and frame != REGRIP + 1:
            lines.append(touch(frame, "moved", 0, side))
            point = side
    lines.append(touch(last, "ended", 0, point))
    return lines


def aiming(last=LAST):
    """Held from AIM_FROM and swept clockwise on screen: the heading turns at TURN_RATE from north."""
    lines = [touch(AIM_FROM, "began", 1, AIM)]
    point = AIM
    for frame in range(AIM_FROM + 1, last + 1):
        if frame == REGRIP:
            lines.append(touch(frame, "ended", 1, point))
            lines.append(touch(frame + 1, "began", 1, AIM))
            point = AIM
        elif (frame - AIM_FROM) % AIM_STEP == 1 and frame != REGRIP + 1:
            heading = math.radians((frame - AIM_FROM) * TURN_RATE / 30.0)
            point = (AIM[0] + AIM_RADIUS * math.sin(heading), AIM[1] - AIM_RADIUS * math.cos(heading))
            lines.append(touch(frame, "moved", 1, point))
    return lines


def write(name, header, lines):
    lines.sort(key=lambda line: (line[0], line[1]))
    with open(os.path.join(HERE, name), "w") as out:
        out.write("\n".join(header + [line[2] for line in lines]) + "\n")


def first_level():
    # The opening break: north into the second spawn zone, then standing.
    lines = [touch(30, "began", 0, MOVE), touch(31, "moved", 0, walk(1)), touch(75, "ended", 0, walk(1))]
    # From the first wave on: round and round a small square, so that the chasers trail the player
    # into the line of fire instead of clinging to it.
    lines += square_walk(330, STAND_FROM)
    lines += aiming()
    write("m1-first-level.txt", [
        "# The first level's first waves, played with touches on the thumb sticks (written by",
        "# make-m1-input.py). Both fingers lift and grip again at frame %d, since the start of wave 2" % REGRIP,
        "# lets go of the sticks. Finger 0 holds the move stick (centre 70, 250): north into the second spawn",
        "# zone in the opening break; from frame 330 round a small square, a side every %d frames, so" % SIDE,
        "# that the chasing enemies trail it into the line of fire, standing from frame %d to take" % STAND_FROM,
        "# the blows of wave 2. Finger 1 holds the aim stick (centre",
        "# 410, 250) from frame %d and sweeps its knob round a circle, a quarter turn a second; the gun" % AIM_FROM,
        "# fires while it is held.",
        "# frame event",
    ], lines)


REPAIR_FROM = 1150    # the defences run walks east into the repair zone from this frame
REPAIR_WALK = 41      # frames of that walk
REPAIR_HEADING = (0.82, 0.57)  # east and a little south (screen down), toward the repair zone


def defences():
    # The opening break: south into the first spawn zone, whose points stand behind barricades.
    lines = [touch(30, "began", 0, MOVE), touch(31, "moved", 0, walk(-1)), touch(75, "ended", 0, walk(-1))]
    # Wave 1: round the small square while the aim stick sweeps; then east into the repair zone in
    # front of the second point's barricade, standing there through the break.
    lines += square_walk(330, REPAIR_FROM - 20)
    lines += aiming(REPAIR_FROM - 20)
    lines.append(touch(REPAIR_FROM - 19, "ended", 1, AIM))
    toward = (MOVE[0] + REPAIR_HEADING[0] * DEFLECTION, MOVE[1] + REPAIR_HEADING[1] * DEFLECTION)
    lines += [touch(REPAIR_FROM, "began", 0, MOVE), touch(REPAIR_FROM + 1, "moved", 0, toward),
              touch(REPAIR_FROM + REPAIR_WALK, "ended", 0, toward)]
    write("barricades-traps.txt", [
        "# The first level's defences, played with touches on the thumb sticks (written by",
        "# make-m1-input.py). Finger 0 walks the player south into the first spawn zone in the opening",
        "# break and, through wave 1, round a small square while finger 1 sweeps the aim stick; the",
        "# zone's enemies break both of its barricades on their way in, and the turret trap by the second",
        "# point shoots those coming past it. Then the player walks south-east into the repair zone in front of",
        "# the second point's barricade and stands there through the break until it is rebuilt.",
        "# frame event",
    ], lines)


def main():
    first_level()
    defences()


if __name__ == "__main__":
    main()
