// Frame statistics: the add-draw rule, the per-frame reset, screen memory and the frame timer.
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include "Runtime/Utilities/PlatformTime.h"

#include <algorithm>

// Accumulates draw counts and times until ResetFrame zeroes them. Screen size and timer fields lie
// outside that reset, so GetScreenBytes still works after it, and timed intervals keep adding up
// over successive StartFrameTimer and StopFrameTimer pairs.
void GfxDeviceStats::AddDrawCall(int reportedTriangles, int reportedVertices, int64_t ticks, int indexCount,
                                 bool strip)
{
    drawCalls++;
    triangles += reportedTriangles;
    vertices += reportedVertices;
    drawTicks += ticks;
    // With 12 indices a list adds 4 primitives and a strip 10; the clamp keeps a strip of 0 or 1
    // indices from subtracting.
    if (indexCount < 0)
        primitives += reportedTriangles;
    else
        primitives += strip ? std::max(indexCount - 2, 0) : indexCount / 3;
}

void GfxDeviceStats::ResetFrame()
{
    changes = StateChanges();
    skipped = StateChanges();
    drawCalls = triangles = primitives = vertices = grabs = 0;
    batches = batchedObjects = batchedPrimitives = batchedVertices = 0;
    drawTicks = batchTicks = 0;
    clearTicks = 0;
}

int64_t GfxDeviceStats::GetScreenBytes() const
{
    const int64_t pixels = static_cast<int64_t>(screenWidth) * screenHeight;
    // Samples multiply back buffer and depth but not the front buffer: the defaults give 4096 * (4
    // + 1 * 8) = 49152 bytes.
    return pixels * (screenFrontBufferBytes +
                     std::max(screenAntiAliasing, 1) * (screenBackBufferBytes + screenDepthBytes));
}

void GfxDeviceStats::StartFrameTimer()
{
    frameTimerStart = GetMonotonicTimeSeconds();
    frameTimerRunning = true;
}

void GfxDeviceStats::StopFrameTimer()
{
    if (!frameTimerRunning)
        return;
    frameTimerSeconds += static_cast<float>(GetMonotonicTimeSeconds() - frameTimerStart);
    frameTimerRunning = false;
}

int64_t GetGfxDrawTicks()
{
    return static_cast<int64_t>(GetMonotonicTimeSeconds() * 1e9);
}
