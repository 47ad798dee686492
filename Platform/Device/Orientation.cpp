// Orientation numbers, transforms and bounds.
#include "Platform/Device/Orientation.h"

// Maps the orientation numbers 1 to 4 to a mask bit, a rotation and view bounds through stateless
// lookups, with 3 and 4 as the landscape pair.
int InterfaceToScreenOrientation(int interfaceOrientation, int* outBit)
{
    // Brought into range before the lookup: 7 becomes 1 with bit 1, while 4 stays 4 with bit 8.
    int orientation = (interfaceOrientation >= 1 && interfaceOrientation <= 4) ? interfaceOrientation : 1;
    static const int kBits[5] = {0, 1, 2, 4, 8};
    if (outBit)
        *outBit = kBits[orientation];
    return orientation;
}

float OrientationTransform(int orientation)
{
    switch (orientation)
    {
    case 2:
        return 3.1415927F;
    case 3:
        return 1.5707964F;
    case 4:
        return -1.5707964F;
    default:
        return 0.0F;
    }
}

OrientationRect OrientationBounds(int orientation, const OrientationRect& screenBounds)
{
    // Bounds of 0, 0, 320, 480 become 0, 0, 480, 320.
    if (orientation == 3 || orientation == 4)
        return OrientationRect{screenBounds.y, screenBounds.x, screenBounds.height, screenBounds.width};
    return screenBounds;
}

static bool IsLandscape(int orientation)
{
    return orientation == 3 || orientation == 4;
}

bool OrientationClassChanged(int a, int b)
{
    // From 1 to 3 is a change; from 3 to 4 is not.
    return IsLandscape(a) != IsLandscape(b);
}
