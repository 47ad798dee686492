// GfxDevice: the one abstraction through which the engine draws and the shell presents. This holds
// the frame operations the player needs; the drawing operations join it with the renderers.
#pragma once

#include <cstdint>
#include <memory>

enum GfxDeviceRenderer
{
    kGfxRendererOpenGLES = 7,
    kGfxRendererOpenGLES20 = 8,
};

// Clear flags: bit 0 colour, bit 1 depth, bit 2 stencil.
enum GfxClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// Per-frame drawing statistics, reset after every presented frame.
struct GfxDeviceStats
{
    struct StateChanges
    {
        int counters[9] = {};
    };
    StateChanges changes;
    StateChanges skipped;
    int drawCalls = 0;
    int triangles = 0;
    int primitives = 0;
    int vertices = 0;
    int64_t drawTicks = 0;
    int screenWidth = 64;
    int screenHeight = 64;
    int screenAntiAliasing = 0;
    int screenFrontBufferBytes = 4;
    int screenBackBufferBytes = 4;
    int screenDepthBytes = 4;
    int64_t renderTextureBytes = 0;

    // Clears the per-frame counters; the screen and render-texture figures persist.
    void ResetFrame();
    int64_t GetScreenBytes() const;
};

class GfxDevice
{
public:
    virtual ~GfxDevice();

    int GetRenderer() const { return m_Renderer; }

    // Start and end of a player-loop frame.
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Waits until the GPU has finished.
    virtual void FinishRendering() = 0;
    // False means the device is lost.
    virtual bool IsValidState() = 0;
    // Presents the finished frame (through PlatformPresentFrame).
    virtual void PresentFrame() = 0;
    // Reads the rectangle of the bound framebuffer as 8-bit RGBA rows (bottom row first).
    virtual bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) = 0;
    // Clears the given buffers of the bound framebuffer.
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;

    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }

    bool UsesOpenGLTextureCoords() const { return true; }
    bool openGLStyleProjection = true;
    bool halfTexelOffset = false;

protected:
    explicit GfxDevice(int renderer);

    GfxDeviceStats m_Stats;
    int m_Renderer;
};

// The global device: handed in by whoever made it (the player makes the platform's device at
// start-up), destroyed by DestroyGfxDevice.
GfxDevice& GetGfxDevice();
GfxDevice* GetGfxDevicePtr();
// Makes the device global (taking ownership; null clears it).
void SetGfxDevice(std::unique_ptr<GfxDevice> device);
void DestroyGfxDevice();

bool HasGLExtension(const char* name);
