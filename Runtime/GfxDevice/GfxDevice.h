// GfxDevice: the one abstraction through which every renderer draws and the shell presents each frame.
// The base class holds what every device shares: the built-in parameter values, the frame statistics,
// the interned render-state objects and the current ones, the matrices, fog, the texture units' records,
// the bound program and combiners, immediate mode with its flush rule, texture IDs and the render-target
// bookkeeping. A concrete device overrides what it must send to its GPU.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"

class DynamicVBO;
class GpuProgram;
class ImageReference;
class VBO;

enum GfxDeviceRenderer
{
    kGfxRendererOpenGLES = 7,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES20Desktop = 10, // accepted as an OpenGL ES 2.0 kind when choosing programs
};

enum
{
    kMaxSupportedTextureUnits = 8,
    kMaxTexCoordUnits = 8,
    // Immediate mode draws what it holds before it grows past this at a primitive boundary.
    kImmediateFlushVertexCount = 252,
    kImmediateQuadCount = 256,
};

class GfxDevice
{
public:
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    int GetRenderer() const { return m_Renderer; }

    // ---- The interface, in the order of its operations.

    // Forgets every cached value (and the current state objects, so the next set call reaches the device).
    virtual void InvalidateState();
    virtual void NotifyPropertiesChanged() {}
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil);
    virtual void SetRenderTargetFlip(bool) {}
    virtual bool GetRenderTargetFlip() const { return false; }

    virtual DeviceBlendState* CreateBlendState(const BlendDescriptor& state);
    virtual DeviceDepthState* CreateDepthState(const DepthDescriptor& state);
    virtual DeviceStencilState* CreateStencilState(const StencilDescriptor& state);
    virtual DeviceRasterState* CreateRasterState(const RasterDescriptor& state);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef);
    virtual void SetRasterState(const DeviceRasterState* state);
    virtual void SetDepthState(const DeviceDepthState* state);
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef);
    virtual void SetRevertBackfacing(bool) {}

    virtual void SetWorldMatrix(const Matrix4x4f& matrix);
    // Also resets the world matrix to identity.
    virtual void SetViewMatrix(const Matrix4x4f& matrix);
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix);
    // View times world.
    virtual void GetModelViewMatrix(Matrix4x4f& out) const;
    virtual const Matrix4x4f& GetWorldMatrix() const { return m_WorldMatrix; }
    virtual const Matrix4x4f& GetViewMatrix() const { return m_ViewMatrix; }
    virtual const Matrix4x4f& GetProjectionMatrix() const { return m_ProjectionMatrix; }
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const { return GetProjectionMatrix(); }

    virtual void SetNormalizationBackface(int, bool) {}
    virtual void SetFFLighting(bool, bool, int) {}
    // Shininess 0-1.
    virtual void SetMaterial(const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, float) {}
    // The constant vertex colour; also the immediate-mode colour.
    virtual void SetColor(const ColorRGBAf& color) { ImmediateColor(color.r, color.g, color.b, color.a); }
    virtual void SetViewport(int x, int y, int width, int height);
    virtual void GetViewport(int out[4]) const;
    virtual void SetScissorRect(int x, int y, int width, int height);
    virtual void DisableScissor();
    virtual bool IsScissorEnabled() const { return m_ScissorEnabled == 1; }
    virtual void GetScissorRect(int out[4]) const;

    // The stages as an object this device can run, owned by the caller; null when it cannot run them.
    virtual TextureCombiners* CreateTextureCombiners(int count, const Lumenform::TextureStage* stages,
                                                     const Lumenform::PropertySheet* props);
    virtual void DeleteTextureCombiners(TextureCombiners*& combiners);
    virtual void SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props);
    // Counts a bind, or a skipped bind when the unit holds the texture already.
    virtual void SetTexture(int unit, TextureID texture, int dimension);
    // Filtering, wrap and anisotropy of a texture (bound to unit 0 first).
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplingParams& sampling);
    virtual void SetTextureBias(int unit, float bias);
    virtual void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const Matrix4x4f& matrix);

    virtual void SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params);
    virtual bool IsShaderActive() const { return m_CurrentProgram != nullptr; }
    // A program's destructor tells the device; the bound program is forgotten then.
    virtual void GpuProgramDeleted(GpuProgram* program);

    virtual void DisableLights(int) {}
    virtual void SetLight(int, const VertexLightData&) {}
    virtual void SetAmbient(const ColorRGBAf&) {}
    virtual void EnableFog(const FogParams& fog) { m_Fog = fog; }
    virtual void DisableFog();

    // A new static buffer owned by the caller (handed back through DeleteVBO); null when the device
    // has none to give.
    virtual VBO* CreateVBO() { return nullptr; }
    virtual void DeleteVBO(VBO* vbo);
    // The device's one dynamic buffer, made on first request; null when the device has none.
    virtual DynamicVBO* GetDynamicVBO() { return nullptr; }

    // Render surfaces belong to the device; creation reports the bytes it took (0 when it made none).
    virtual RenderSurface* CreateRenderColorSurface(TextureID texture, int width, int height, int format, bool pot,
                                                    bool cube, bool mipmap, int& outMemoryBytes);
    virtual RenderSurface* CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                    bool pot, bool shadowMap, int& outMemoryBytes);
    // Null is allowed; the pointer is nulled, the bytes the caller got at creation are subtracted.
    virtual void DestroyRenderSurface(RenderSurface*& surface, int memoryBytes);
    // Both null select the back buffer. Answers whether the target changed.
    virtual bool SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace);
    virtual bool SetRenderTargetFace(RenderSurface* color, RenderSurface* depth, int cubeFace, int mode);
    virtual RenderSurface* GetActiveRenderColorSurface() const { return m_ActiveColorSurface; }
    virtual RenderSurface* GetActiveRenderDepthSurface() const { return m_ActiveDepthSurface; }
    int GetActiveRenderCubeFace() const { return m_ActiveCubeFace; }
    // The base accepts both sides up to maxRenderTextureSize, whatever the formats.
    virtual bool IsRenderTargetSizeSupported(int width, int height, int colorFormat, int depthFormat) const;
    virtual void SetRenderSurfaceFlags(RenderSurface*, uint32_t) {}
    virtual uint32_t GetRenderSurfaceFlags(RenderSurface*) const { return 0; }

    // The next texture ID (the first is 1); safe from any thread.
    virtual TextureID CreateTextureID();
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                 TextureFormat format, int mipCount, uint8_t uploadFlags, int skipMipLevels,
                                 int lightmapFormat);
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                        int height, TextureFormat format);
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size,
                                   TextureFormat format, int mipCount);
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                                 TextureFormat format, int mipCount, uint8_t uploadFlags);
    virtual bool IsTextureIDValid(TextureID) const { return false; }
    // Forgets the texture on every unit that has it bound.
    virtual void DeleteTexture(TextureID texture);

    virtual void BeginFrame() {}
    virtual void EndFrame() {}
    // False on the fixed-function OpenGL ES 1.x device.
    virtual bool IsProgrammablePipeline() const { return m_Renderer != kGfxRendererOpenGLES; }
    // Presents the finished frame (through PlatformPresentFrame).
    virtual void PresentFrame() = 0;
    // False means the device is lost and the frame's rendering is skipped.
    virtual bool IsValidState() { return true; }
    // Waits until the GPU has finished.
    virtual void FinishRendering() = 0;

    virtual void ImmediateVertex(float x, float y, float z);
    virtual void ImmediateNormal(float x, float y, float z);
    // Each component clamped to 0-1 and stored as a byte (times 255, truncated).
    virtual void ImmediateColor(float r, float g, float b, float a);
    virtual void ImmediateTexCoordAll(float u, float v);
    virtual void ImmediateTexCoord(int unit, float u, float v);
    virtual void ImmediateBegin(int primitive);
    // Draws what the buffer holds (nothing when empty) and empties it.
    virtual void ImmediateEnd();

    // Reads the rectangle of the current target as 8-bit RGBA rows, bottom row first.
    virtual bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) = 0;
    virtual bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY);
    virtual void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int x, int y, int width,
                                       int height);
    // Called right before every GPU draw, after all state for it is set.
    virtual void BeforeDrawCall(bool immediate);
    virtual bool IsPositionRequiredForTexGenUnit(int unit) const;
    virtual bool IsNormalRequiredForTexGenUnit(int unit) const;
    virtual bool IsPositionRequiredForTexGen() const;
    virtual bool IsNormalRequiredForTexGen() const;
    // Restores GPU resources after the context lost its objects.
    virtual void ReloadResources();
    // The format that "default" stands for.
    virtual int GetDefaultRenderTextureFormat() const { return kRTFormatARGB32; }

    // ---- Shared state the callers read.

    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetFrameStats() const { return m_Stats; }
    // The GL-state matrix bindings in effect (all unbound until a program says otherwise).
    const GLStateMatrixBinding (&GetDefaultGLStateMatrixBindings() const)[kShaderGLStateMatCount]
    {
        return m_DefaultGLStateMatrices;
    }

    const DeviceBlendState* GetCurrentBlendState() const { return m_CurrentBlendState; }
    const DeviceDepthState* GetCurrentDepthState() const { return m_CurrentDepthState; }
    const DeviceStencilState* GetCurrentStencilState() const { return m_CurrentStencilState; }
    const DeviceRasterState* GetCurrentRasterState() const { return m_CurrentRasterState; }
    GpuProgram* GetCurrentProgram() const { return m_CurrentProgram; }
    const ImmediateModeVertex& GetCurrentImmediateVertex() const { return m_ImmediateCurrent; }
    int GetImmediateVertexCount() const { return static_cast<int>(m_ImmediateVertices.size()); }
    const ImmediateModeVertex* GetImmediateVertices() const { return m_ImmediateVertices.data(); }
    int GetImmediatePrimitive() const { return m_ImmediateMode; }
    // 256 quads, vertex v = 4q giving the triangles (v+1, v+2, v) and (v+2, v+3, v).
    const uint16_t* GetImmediateQuadIndices() const { return m_ImmediateQuadIndices.data(); }
    const FogParams& GetFogParams() const { return m_Fog; }
    TextureID GetBoundTexture(int unit) const;

    bool UsesOpenGLTextureCoords() const { return true; }
    // Projection matrices are used as OpenGL expects them (AdjustProjectionForDevice leaves them alone).
    bool openGLStyleProjection = true;
    // The texel offset reported to scripts for render textures.
    bool halfTexelOffset = false;

protected:
    explicit GfxDevice(int renderer);

    // The shared rules of Clear: the colour bit is dropped while a depth-format colour surface is the
    // target; clearing colour restores the full colour mask and forgets the blend state, clearing depth
    // turns depth writes on and forgets the depth state. Returns the flags to clear.
    uint32_t ApplyClearRules(uint32_t clearFlags);
    // The filters of the set calls: each stores the new state and answers whether anything changed.
    bool UpdateBlendState(const DeviceBlendState* state, float alphaRef);
    bool UpdateDepthState(const DeviceDepthState* state);
    bool UpdateStencilState(const DeviceStencilState* state, int stencilRef);
    // Binds the texture on the unit's record; false when the unit held it already.
    bool UpdateTextureUnit(int unit, TextureID texture, int dimension);
    // Counts the immediate-mode draw of the buffered vertices in the statistics and empties the buffer
    // (the end of ImmediateEnd, after the device drew).
    void RecordImmediateDraw();
    // Takes ownership of a surface a device made, adding its bytes to the statistics.
    RenderSurface* AdoptRenderSurface(std::unique_ptr<RenderSurface> surface, int memoryBytes);

    struct TextureUnitState
    {
        TextureID texture = -1; // -1: unknown
        int dimension = kTexDimNone;
        int texGen = -1;
        Matrix4x4f matrix;
        float bias = 1000000.0F;
        bool identityMatrix = true;
        bool bound = false;
    };
    const TextureUnitState& GetTextureUnit(int unit) const { return m_TextureUnits[unit]; }
    const TextureCombiners* GetCurrentCombiners() const { return m_CurrentCombiners; }

    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxDeviceStats m_Stats;
    int m_Renderer;
    GLStateMatrixBinding m_DefaultGLStateMatrices[kShaderGLStateMatCount];

private:
    // Puts every cache to its unknown value (the body of InvalidateState, also run at construction).
    void ResetCachedState();
    void RefreshTexGenMasks(int unit);

    struct StateObjectMaps;
    std::unique_ptr<StateObjectMaps> m_StateObjects;
    const DeviceBlendState* m_CurrentBlendState = nullptr;
    const DeviceDepthState* m_CurrentDepthState = nullptr;
    const DeviceStencilState* m_CurrentStencilState = nullptr;
    const DeviceRasterState* m_CurrentRasterState = nullptr;
    float m_CurrentAlphaRef = -1.0F;
    int m_CurrentStencilRef = -1;
    int m_ColorWriteMask = -1;

    Matrix4x4f m_WorldMatrix;
    Matrix4x4f m_ViewMatrix;
    Matrix4x4f m_ProjectionMatrix;

    FogParams m_Fog;

    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    int m_ScissorEnabled = -1;

    TextureUnitState m_TextureUnits[kMaxSupportedTextureUnits];
    uint32_t m_PositionTexGenMask = 0;
    uint32_t m_NormalTexGenMask = 0;
    const TextureCombiners* m_CurrentCombiners = nullptr;
    GpuProgram* m_CurrentProgram = nullptr;

    RenderSurface* m_ActiveColorSurface = nullptr;
    RenderSurface* m_ActiveDepthSurface = nullptr;
    int m_ActiveCubeFace = -1;
    std::vector<std::unique_ptr<RenderSurface>> m_RenderSurfaces;

    std::atomic<int> m_TextureIDCounter{0};

    std::vector<ImmediateModeVertex> m_ImmediateVertices;
    ImmediateModeVertex m_ImmediateCurrent;
    int m_ImmediateMode = kPrimitiveTriangles;
    std::vector<uint16_t> m_ImmediateQuadIndices;
};

// The render loop's properties-unchanged flag: set by the vertex-lit render loop while it draws a run
// of objects with one material and property set, cleared when it flushes that run (false until the
// render loops set it). The OpenGL ES 1.x device skips whole combiner set-ups while it holds.
extern bool gRenderLoopPropertiesUnchanged;

// The global device: handed in by whoever made it (the player makes the platform's device at
// start-up), destroyed by DestroyGfxDevice; null until then. Nothing destroys it at exit: whoever
// made it destroys it while its context is current (the player's shutdown, GfxDeviceScope), and a
// device still set when the process ends is left to the process's end.
GfxDevice& GetGfxDevice();
GfxDevice* GetGfxDevicePtr();
// Makes the device global (taking ownership; null destroys the current one).
void SetGfxDevice(std::unique_ptr<GfxDevice> device);
void DestroyGfxDevice();

// Destroys the global device (whichever is set by then) when it goes out of scope: the owner that
// benchmark and test programs hold in main, or a test body, so that the device and what it owns are
// released in the program's own order while the context is still current.
struct GfxDeviceScope
{
    GfxDeviceScope() = default;
    GfxDeviceScope(const GfxDeviceScope&) = delete;
    GfxDeviceScope& operator=(const GfxDeviceScope&) = delete;
    ~GfxDeviceScope();
};

// The projection as a device without OpenGL-style projection wants it: with invertY the second row
// negated; the third row becomes half the third plus half the fourth (depth from [-w, w] to [0, w]).
// With openGLStyle set the matrix comes back unchanged.
Matrix4x4f AdjustProjectionForDevice(const Matrix4x4f& matrix, bool openGLStyle, bool invertY);

// Reloads GPU resources after a context loss: bit 2 re-uploads every texture, bit 1 reloads every
// shader, bit 0 releases every render texture's surfaces. Each subsystem that owns such resources
// registers what it does for its bit.
enum
{
    kGfxReloadRenderTextures = 1,
    kGfxReloadShaders = 2,
    kGfxReloadTextures = 4,
};
struct GraphicsResourceReloaders
{
    void (*releaseRenderTextures)() = nullptr;
    void (*reloadShaders)() = nullptr;
    void (*reloadTextures)() = nullptr;
};
GraphicsResourceReloaders& GetGraphicsResourceReloaders();
void ReloadGraphicsResources(int flags);
