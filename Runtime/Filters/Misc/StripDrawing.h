// StripDrawing: what the line and trail renderers share around the strip builder: the scratch array
// of world points, and the draw of a built strip through the device's dynamic buffer in the current
// camera's eye space.
#pragma once

#include "Runtime/Filters/Misc/CameraFacingStrip.h"

#include <memory>

class ShaderChannelBinding;

// Room for n world points: on the stack up to 166 points, else on the heap.
class StripPointScratch
{
public:
    explicit StripPointScratch(int count);
    Vector3f* Get() { return m_Points; }

private:
    static const int kStackPoints = 166; // 1,992 bytes
    Vector3f m_Stack[kStackPoints];
    std::unique_ptr<Vector3f[]> m_Heap;
    Vector3f* m_Points;
};

// Builds the strip of the n points (n >= 2) into a dynamic-buffer chunk with the current camera's
// world-to-camera matrix, then draws it with an identity view and restores the view. False when no
// camera is rendering or the buffer refuses the chunk (nothing is drawn then).
bool DrawCameraFacingStrip(LineParameters& parameters, const Vector3f* points, int count,
                           const ShaderChannelBinding& channels);
