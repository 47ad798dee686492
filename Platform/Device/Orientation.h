// Orientation helpers shared by the shell and the platform layer.
#pragma once

// The platform's interface orientation number to the engine orientation (1..4 stay, others give 1);
// outBit receives its bit in the screen manager's enabled-orientations mask (1, 2, 4, 8).
int InterfaceToScreenOrientation(int interfaceOrientation, int* outBit);

// The view transform per orientation, as a rotation in radians: 1 none, 2 pi, 3 pi/2, 4 -pi/2.
float OrientationTransform(int orientation);

struct OrientationRect
{
    float x = 0, y = 0, width = 0, height = 0;
};
// The view bounds: the screen's bounds for 1 and 2, exchanged axes for 3 and 4.
OrientationRect OrientationBounds(int orientation, const OrientationRect& screenBounds);

// True when exactly one of the two orientations is a landscape one (3 or 4).
bool OrientationClassChanged(int a, int b);
