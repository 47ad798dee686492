// GfxDeviceGLES20: the OpenGL ES 2.0 device. It keeps every GL state it sets in DeviceStateGLES20 and
// calls GL only on a change; it keeps the fixed-function state callers set (matrices, lights,
// material, fog, texture stages, alpha test) and, at every draw, feeds it to the bound GLSL program
// or to a generated program that emulates it. Textures and render surfaces are in TexturesGLES20 and
// RenderTextureGLES20.
#pragma once

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"

#include <memory>

class DynamicGLES2VBO;
class ProgramParameters;

class GfxDeviceGLES20 : public GfxDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;

    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetRevertBackfacing(bool revert) override;

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetModelViewMatrix(Matrix4x4f& out) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_State.transform.world; }
    const Matrix4x4f& GetViewMatrix() const override { return m_State.transform.view; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_State.transform.projection; }

    void SetNormalizationBackface(int mode, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void SetViewport(int x, int y, int width, int height) override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;

    void SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props) override;
    void SetTexture(int unit, TextureID texture, int dimension) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplingParams& sampling) override;
    void SetTextureBias(int unit, float bias) override;
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const Matrix4x4f& matrix) override;

    void SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params) override;

    void DisableLights(int firstLight) override;
    void SetLight(int light, const VertexLightData& data) override;
    void SetAmbient(const ColorRGBAf& color) override;

    // A new GLES2VBO; the device's DynamicGLES2VBO, made on first request.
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
    void UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, TextureFormat format,
                           int mipCount) override;
    bool IsTextureIDValid(TextureID texture) const override;
    void DeleteTexture(TextureID texture) override;

    void PresentFrame() override;
    void FinishRendering() override;

    void ImmediateTexCoordAll(float u, float v) override;
    void ImmediateEnd() override;

    bool ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void BeforeDrawCall(bool immediate) override;
    bool IsPositionRequiredForTexGenUnit(int unit) const override;
    bool IsNormalRequiredForTexGenUnit(int unit) const override;
    bool IsPositionRequiredForTexGen() const override;
    bool IsNormalRequiredForTexGen() const override;
    void ReloadResources() override;
    int GetDefaultRenderTextureFormat() const override;

    // Whether the coming draw's colour input comes from the vertex colours (told by the vertex buffers
    // before each draw).
    void SetHasVertexColors(bool has) { m_State.hasVertexColors = has; }
    bool HasVertexColors() const { return m_State.hasVertexColors; }

    // Makes the GL program current unless it already is (skips are counted in the frame statistics).
    void UseProgram(unsigned program);
    // The device's framebuffer object, generated on first need when render textures are possible.
    unsigned GetFramebuffer();
    const DeviceStateGLES20& GetState() const { return m_State; }
    // The generated fixed-function programs of this device's context.
    FixedFunctionProgramCacheGLES20& GetFixedFunctionProgramCache() { return m_FixedFunctionPrograms; }

private:
    void UploadGLStateMatrices(const GLStateMatrixBinding (&bindings)[kShaderGLStateMatCount]);
    void RefreshTexGenMasks(int unit);
    void ResetUnit(int unit);
    bool ColorTargetIsDepth() const;

    mutable DeviceStateGLES20 m_State;
    std::unique_ptr<DynamicGLES2VBO> m_DynamicVBO;
    FixedFunctionProgramCacheGLES20 m_FixedFunctionPrograms;
};

// Probes the current OpenGL ES 2.0 context into the capability record, then makes the device.
std::unique_ptr<GfxDevice> CreateGfxDeviceGLES20();
