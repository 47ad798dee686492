#!/usr/bin/env python3
"""Writes Tests/PlayerGame/m2-level-loop.txt, the touches of the level-loop run: taps on the help's
NEXT button and on PAUSE, then the aim stick held and swept round (rate degrees a frame) while the
move stick walks the player to and fro along the axis (a turn every period frames, amp points off
the stick's centre), both let go and taken again every regrip frames.

Run from anywhere: python3 Tests/PlayerGame/make-m2-level-loop.py
"""
import math
import os

period, axis, rate, amp, regrip = 40, "x", 3.0, 60, 150
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "m2-level-loop.txt")
lx,ly=70,250
out=[]
out.append("""# The level loop in the Practice level, headless at 480 x 320 (view points, origin top left; frames
# 1/30 s apart). The practice help page opens about 5 s into wave 1: three taps on its NEXT button
# (near (352, 238)) close it. Two taps on PAUSE (near (451, 16)) pause and resume. Then the aim
# stick (centre near (410, 250)) is held and swept round, a quarter turn a second, so the player
# fires all the time, and the move stick (centre near (70, 250)) walks it left and right in turns,
# so that the enemies chasing it come into its line of fire instead of clinging to it; through
# waves 1 and 2, the intermission after wave 2 and the start of wave 3. Every wave's start lets
# the sticks go, so both are let go and taken again every 5 s.""")
def tap(f,x,y):
    out.append("%d touch began 0 %d %d" % (f,x,y))
    out.append("%d touch ended 0 %d %d" % (f+1,x,y))
for f in (560,575,590):
    tap(f,352,238)
tap(610,451,16)
tap(630,451,16)
ev=[]
cx,cy,r=410,250,40
start=650; end=2450
ev.append((start,"%d touch began 1 %d %d" % (start,cx,cy)))
f=start+2
while f<end:
    if (f-start)%regrip==0:
        ev.append((f,"%d touch ended 1 %d %d" % (f,cx,cy)))
        ev.append((f+1,"%d touch began 1 %d %d" % (f+1,cx,cy)))
        if period>0:
            ev.append((f,"%d touch ended 0 %d %d" % (f,lx,ly)))
            ev.append((f+1,"%d touch began 0 %d %d" % (f+1,lx,ly)))
        f+=2
        continue
    a=math.radians((f-start)*rate)
    ev.append((f,"%d touch moved 1 %d %d" % (f, round(cx+r*math.cos(a)), round(cy+r*math.sin(a)))))
    f+=2
lx,ly=70,250
ev.append((start+1,"%d touch began 0 %d %d" % (start+1,lx,ly)))
f=start+3; up=True
while period>0 and f<end:
    ev.append((f,"%d touch moved 0 %d %d" % ((f,lx,ly-amp if up else ly+amp) if axis=="z" else (f,lx-amp if up else lx+amp,ly))))
    up=not up; f+=period
ev.sort(key=lambda e:e[0])
out+= [e[1] for e in ev]
open(path,'w').write("\n".join(out)+"\n")
