// GfxDeviceGLES: the OpenGL ES 1.x device over the fixed-function pipeline. Matrices go to the GL
// matrix stacks, lights and material to GL lighting, fog to GL fog, texture stages to the
// texture-environment combiners, and texture-coordinate generation is folded into the texture
// matrices (the vertex buffers feed positions or normals as coordinates). Every GL state it sets is
// kept in DeviceStateGLES and GL is called only on a change. GPU programs, cube and volume textures
// are refused. Textures and render surfaces are in TexturesGLES and RenderTextureGLES.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/DeviceStateGLES.h"

#include <memory>

class DynamicGLESVBO;

class GfxDeviceGLES : public GfxDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    // Every cache to its unset marker (with the GL resets that go with it), the current state objects
    // forgotten, and the framebuffer object deleted unless a render texture is the target.
    void InvalidateState() override;
    void NotifyPropertiesChanged() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;

    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetRevertBackfacing(bool revert) override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    // Read back from GL's model-view stack.
    void GetModelViewMatrix(Matrix4x4f& out) const override;

    void SetNormalizationBackface(int mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled == 1; }

    // Null for more stages than texture units, for a three-argument interpolation and for a stage
    // whose texture has a dimension this device cannot sample.
    TextureCombiners* CreateTextureCombiners(int count, const Lumenform::TextureStage* stages,
                                             const Lumenform::PropertySheet* props) override;
    void DeleteTextureCombiners(TextureCombiners*& combiners) override;
    // Skipped whole while the render loop says properties cannot have changed and the combiners and
    // sheet are those last applied.
    void SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplingParams& sampling) override;
    void SetTextureBias(int unit, float bias) override;
    // Stored only; BeforeDrawCall loads the texture matrix.
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const Matrix4x4f& matrix) override;

    // Logs "Shaders are not supported by OpenGLES!" for any program.
    void SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params) override;
    bool IsShaderActive() const override { return false; }

    void DisableLights(int firstLight) override;
    void SetLight(int light, const VertexLightData& data) override;
    void SetAmbient(const ColorRGBAf& color) override;
    void EnableFog(const FogParams& fog) override;
    void DisableFog() override;

    // A new GLESVBO; the device's DynamicGLESVBO, made on first request (again after InvalidateState).
    VBO* CreateVBO() override;
    DynamicVBO* GetDynamicVBO() override;

    RenderSurface* CreateRenderColorSurface(TextureID texture, int width, int height, int format, bool pot, bool cube,
                                            bool mipmap, int& outMemoryBytes) override;
    RenderSurface* CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat, bool pot,
                                            bool shadowMap, int& outMemoryBytes) override;
    void DestroyRenderSurface(RenderSurface*& surface, int memoryBytes) override;
    bool SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace) override;
    void GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int x, int y, int width,
                               int height) override;

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                         TextureFormat format, int mipCount, uint8_t uploadFlags, int skipMipLevels,
                         int lightmapFormat) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                int height, TextureFormat format) override;
    bool IsTextureIDValid(TextureID texture) const override;
    void DeleteTexture(TextureID texture) override;

    void PresentFrame() override;
    void FinishRendering() override;

    void ImmediateTexCoordAll(float u, float v) override;
    // Draws the buffered vertices through client arrays.
    void ImmediateEnd() override;

    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    // Loads each bound unit's texture matrix, with the coordinate generation folded in.
    void BeforeDrawCall(bool immediate) override;
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    void ReloadResources() override;

    // The device's framebuffer object, generated on first need when render textures are possible.
    unsigned GetFramebuffer();
    const DeviceStateGLES& GetState() const { return m_State; }
    const FogStateGLES& GetFogState() const { return m_FogState; }

private:
    void ActivateUnit(int unit);
    void ResetUnit(int unit);
    void RefreshTexGenMasks(int unit);
    void ApplyFrontFace();
    bool ColorTargetIsDepth() const;

    FogStateGLES m_FogState;
    DeviceStateGLES m_State;
    std::unique_ptr<DynamicGLESVBO> m_DynamicVBO;
};

// Probes the current OpenGL ES 1.x context into the capability record, then makes the device.
std::unique_ptr<GfxDevice> CreateGfxDeviceGLES();
