// GfxDeviceStats: what the device did in one frame (state changes made and skipped, draws, their
// time), the screen's and the render textures' memory, and a frame timer.
#pragma once

#include <cstdint>

// Counters of a state-change record (the two records share the layout).
enum GfxStateChangeCounter
{
    kStatProgramChanges = 0, // only the OpenGL ES 2.0 device counts it, in the skipped record
    kStatTextureBinds = 3,
    kStatRenderTargetChanges = 4,
    kStatVertexBuffersUploaded = 5,
    kStatVertexBytesUploaded = 6,
    kStatIndexBuffersUploaded = 7,
    kStatIndexBytesUploaded = 8,
    kStatCounterCount = 9
};

struct GfxDeviceStats
{
    struct StateChanges
    {
        int counters[kStatCounterCount] = {};
    };
    StateChanges changes; // state changes made
    StateChanges skipped; // state changes skipped because the value was already current

    int drawCalls = 0;
    int triangles = 0;  // as the callers report them
    int primitives = 0; // as submitted
    int vertices = 0;
    int64_t drawTicks = 0;  // monotonic-clock ticks spent in draws
    int64_t clearTicks = 0; // monotonic-clock ticks spent in cameras' clears
    int grabs = 0;         // frame-buffer copies into render textures
    // Combined draws of several objects (static and dynamic batches): their count, the objects,
    // primitives and vertices they drew and the ticks spent building them.
    int batches = 0;
    int batchedObjects = 0;
    int batchedPrimitives = 0;
    int batchedVertices = 0;
    int64_t batchTicks = 0;

    int screenWidth = 64;
    int screenHeight = 64;
    int screenAntiAliasing = 0;
    int screenFrontBufferBytes = 4;
    int screenBackBufferBytes = 4;
    int screenDepthBytes = 4;
    int64_t renderTextureBytes = 0;

    double frameTimerStart = 0.0;
    float frameTimerSeconds = 0.0F;
    bool frameTimerRunning = false;

    // One draw: the reported triangles and vertices and the measured ticks. The primitives are
    // derived from the index count (a third of it for a list, two less for a strip) or, with no
    // index count (-1), are the reported triangles.
    void AddDrawCall(int reportedTriangles, int reportedVertices, int64_t ticks = 0, int indexCount = -1,
                     bool strip = false);
    // One batch of several objects (its draw call is counted by the draw itself).
    void AddBatch(int batchPrimitives, int batchVertices, int objects, int64_t ticks)
    {
        batches++;
        batchedObjects += objects;
        batchedPrimitives += batchPrimitives;
        batchedVertices += batchVertices;
        batchTicks += ticks;
    }
    // A vertex or index buffer uploaded to the GPU, with its bytes.
    void AddVertexBufferUpload(int bytes)
    {
        changes.counters[kStatVertexBuffersUploaded]++;
        changes.counters[kStatVertexBytesUploaded] += bytes;
    }
    void AddIndexBufferUpload(int bytes)
    {
        changes.counters[kStatIndexBuffersUploaded]++;
        changes.counters[kStatIndexBytesUploaded] += bytes;
    }
    // Clears the per-frame counters; the screen and render-texture figures persist.
    void ResetFrame();
    int64_t GetScreenBytes() const;

    void StartFrameTimer();
    void StopFrameTimer();
};

// The monotonic clock in the ticks the draw time counts (nanoseconds).
int64_t GetGfxDrawTicks();
