// GfxDeviceRecording: a device without a GPU that records every call made to it, with its arguments,
// in order, and otherwise behaves as the shared device rules say (interned states, filtering of set
// calls, immediate mode and its flushes, texture IDs, render targets). Its static and dynamic vertex
// buffers, combiners and render surfaces are recorded too. The engine's tests draw through it.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RecordingDynamicVBO;

// One recorded call: "Name(args) -> result", "[skipped]" when the device's filter found nothing to
// change (the call reached the device, but the state was already current).
struct GfxRecordedCall
{
    std::string name;
    std::string args;
    std::string result;
    bool skipped = false;

    std::string ToString() const;
};

// What one immediate-mode draw drew.
struct GfxRecordedImmediateDraw
{
    int primitive = 0;
    std::vector<ImmediateModeVertex> vertices;
};

// A fixed-function light slot as the calls left it.
struct GfxRecordedLightSlot
{
    bool enabled = false;
    VertexLightData data;
};

class GfxDeviceRecording : public GfxDevice
{
public:
    explicit GfxDeviceRecording(int renderer = kGfxRendererOpenGLES20);
    ~GfxDeviceRecording() override;

    // ---- The record. Queries (Get..., Is...) are answered without a record. Objects appear by label:
    // "blend#1", "depth#1", "stencil#1", "raster#1", "combiners#1", "surface#1", "vbo#1", "dynamicvbo",
    // "program#1", numbered per kind in the order the device first saw them; "null" for none.
    std::vector<GfxRecordedCall> GetCalls() const;
    std::vector<std::string> GetCallStrings() const;
    std::vector<GfxRecordedCall> GetCallsNamed(const std::string& name) const;
    size_t CountCalls(const std::string& name) const;
    // Forgets the calls and the immediate draws recorded so far.
    void ClearCalls();
    const std::vector<GfxRecordedImmediateDraw>& GetImmediateDraws() const { return m_ImmediateDraws; }
    std::string GetLabel(const void* object);
    // The fixed-function light slots: SetLight fills and turns on a slot, DisableLights turns off
    // every slot from its index on. A slot index outside 0 .. kLightSlotCount - 1 is only recorded.
    static constexpr int kLightSlotCount = 8;
    const GfxRecordedLightSlot& GetLightSlot(int index) const { return m_LightSlots[index]; }

    // Adds a call to the record (the device's buffers record through it).
    void Record(const std::string& name, const std::string& args, const std::string& result = std::string(),
                bool skipped = false);

    // ---- The interface.
    void InvalidateState() override;
    void NotifyPropertiesChanged() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetRenderTargetFlip(bool flipped) override;

    DeviceBlendState* CreateBlendState(const BlendDescriptor& state) override;
    DeviceDepthState* CreateDepthState(const DepthDescriptor& state) override;
    DeviceStencilState* CreateStencilState(const StencilDescriptor& state) override;
    DeviceRasterState* CreateRasterState(const RasterDescriptor& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetRevertBackfacing(bool revert) override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;

    void SetNormalizationBackface(int mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;

    TextureCombiners* CreateTextureCombiners(int count, const Lumenform::TextureStage* stages,
                                             const Lumenform::PropertySheet* props) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    void SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplingParams& sampling) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const Matrix4x4f& matrix) override;

    void SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params) override;
    void GpuProgramDeleted(GpuProgram* program) override;

    void DisableLights(int firstLight) override;
    void SetLight(int light, const VertexLightData& data) override;
    void SetAmbient(const ColorRGBAf& color) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;

    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO* GetDynamicVBO() override;

    RenderSurface* CreateRenderColorSurface(TextureID texture, int width, int height, int format, bool pot, bool cube,
                                            bool mipmap, int& outMemoryBytes) override;
    RenderSurface* CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat, bool pot,
                                            bool shadowMap, int& outMemoryBytes) override;
    void DestroyRenderSurface(RenderSurface*& surface, int memoryBytes) override;
    bool SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace) override;
    bool SetRenderTargetFace(RenderSurface* color, RenderSurface* depth, int cubeFace, int mode) override;
    void SetRenderSurfaceFlags(RenderSurface* surface, uint32_t flags) override;

    TextureID CreateTextureID() override;
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                         TextureFormat format, int mipCount, uint8_t uploadFlags, int skipMipLevels,
                         int lightmapFormat) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                int height, TextureFormat format) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, TextureFormat format,
                           int mipCount) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint8_t uploadFlags) override;
    // True for a texture uploaded (or given a render surface) and not deleted since.
    bool IsTextureIDValid(TextureID texture) const override;
    void DeleteTexture(TextureID texture) override;

    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    void FinishRendering() override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float u, float v) override;
    void ImmediateTexCoord(int unit, float u, float v) override;
    void ImmediateBegin(int primitive) override;
    void ImmediateEnd() override;

    // Reads zeros (there is no frame); false for an empty rectangle or no destination.
    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediate) override;
    void ReloadResources() override;

private:
    std::string LabelFor(const void* object, const char* kind, bool fresh = false);
    void MarkSurfaceTexture(TextureID texture, bool valid);

    mutable std::mutex m_RecordMutex; // texture IDs are taken from other threads
    std::vector<GfxRecordedCall> m_Calls;
    std::vector<GfxRecordedImmediateDraw> m_ImmediateDraws;
    std::unordered_map<const void*, std::string> m_Labels;
    std::unordered_map<std::string, int> m_LabelCounts;
    std::unordered_set<TextureID> m_ValidTextures;
    std::unique_ptr<RecordingDynamicVBO> m_DynamicVBO;
    GfxRecordedLightSlot m_LightSlots[kLightSlotCount];
};
