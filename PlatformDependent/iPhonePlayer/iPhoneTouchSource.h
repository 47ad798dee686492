// The platform side of touches: turns the shell's finger events (pointer, touch screen, scripted
// input) into platform touch objects that live while their finger is down, with previous location,
// phase, time stamp and a tap count, and hands them to the touch slots as touch sets with the set
// of all current touches.
#pragma once

#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"

// A new touch counts as the next tap of the previous one when it begins within this time of the
// previous touch's end and this close to where it ended (view points).
const double kMultiTapSeconds = 0.5;
const float kMultiTapDistance = 40.0F;

// One finger of an event: finger is the source's own identity of the finger (mouse: 0, touch
// screen: its finger ID, scripted input: the finger number); x and y in view points, origin top left.
struct PlatformFingerEvent
{
    long long finger = 0;
    float x = 0.0F;
    float y = 0.0F;
    double timestamp = 0.0;
};

// One platform event for several fingers in one phase (kTouchBegan, kTouchMoved, kTouchEnded or
// kTouchCanceled). Fingers that are not down are ignored for moved, ended and cancelled; a began
// for a finger already down is taken as moved. While multiple touch is off, a finger that begins
// while another is down is ignored until it lifts.
void PlatformTouchEvent(int phase, const PlatformFingerEvent* fingers, int count);
void PlatformTouchEvent(int phase, long long finger, float x, float y, double timestamp);
// Number of fingers down (tests).
int GetPlatformTouchCount();
// Drops every platform touch (tests).
void ResetPlatformTouchesForTests();
// Touch events go to this handler instead of the slots while it answers true (a view laid over
// the GL view, such as a movie's cancel view).
void SetTouchOverlayHandler(bool (*handler)(int phase, double timestamp));
