// The OpenGL ES 2.0 device: its state cache, matrices, lights, render states, texture units,
// immediate mode, read-back and the per-draw choice and upload of a GLSL program.
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include "Platform/Device/GLFramebuffer.h"
#include "Platform/Device/PlatformPresent.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GpuProgramPropertySource.h"
#include "Runtime/GfxDevice/GpuPrograms.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramCacheGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES2VertexAttribs.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"
#include "Runtime/GfxDevice/opengles20/RenderTextureGLES20.h"
#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Engine compare functions to GL; "disabled" and "never" both turn the test off.
const GLenum kCompareFunctions[kFuncCount] = {GL_NEVER,   GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                              GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// Indexed by the engine's stencil operation, so the order here has to match that enum.
const GLenum kStencilOps[kStencilOpCount] = {GL_KEEP, GL_ZERO,   GL_REPLACE,   GL_INCR,
                                             GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
// Indexed by the engine's blend factor, so entries cannot be reordered on their own; the source
// alpha factor sits at 5 and its inverse at the end.
const GLenum kBlendFactors[kBlendCount] = {GL_ZERO,
                                           GL_ONE,
                                           GL_DST_COLOR,
                                           GL_SRC_COLOR,
                                           GL_ONE_MINUS_DST_COLOR,
                                           GL_SRC_ALPHA,
                                           GL_ONE_MINUS_SRC_COLOR,
                                           GL_DST_ALPHA,
                                           GL_ONE_MINUS_DST_ALPHA,
                                           GL_SRC_ALPHA_SATURATE,
                                           GL_ONE_MINUS_SRC_ALPHA};
// Indexed by the texture filter, 0 to 2: point sampling in the nearest mip level, linear filtering
// in the nearest level, and linear filtering blended between two levels.
const GLenum kMipFilters[3] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};

// A value outside the table turns into GL_ALWAYS, so a bad compare function lets everything pass
// rather than reading past the array.
GLenum CompareToGL(int function)
{
    return function >= 0 && function < kFuncCount ? kCompareFunctions[function] : GL_ALWAYS;
}

// An operation outside the table leaves the stencil value as it is.
GLenum StencilOpToGL(int op)
{
    return op >= 0 && op < kStencilOpCount ? kStencilOps[op] : GL_KEEP;
}

// A factor outside the table counts as one.
GLenum BlendFactorToGL(int factor)
{
    return factor >= 0 && factor < kBlendCount ? kBlendFactors[factor] : GL_ONE;
}

// 0 when the dimension has no GL target here.
GLenum TextureTarget(int dimension)
{
    return dimension == kTexDim2D ? GL_TEXTURE_2D : (dimension == kTexDimCube ? GL_TEXTURE_CUBE_MAP : 0);
}

// Alpha comes in separately so that a caller can replace the colour's own, as SetMaterial does
// with 1 for three of its four colours.
void SetColor4(float (&out)[4], const ColorRGBAf& color, float alpha)
{
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = alpha;
}

Vector4f ToVector(const float (&v)[4])
{
    return Vector4f(v[0], v[1], v[2], v[3]);
}

// Turns a direction stored in a four-component vector; its w is not used.
Vector3f TransformDirection3x3(const Matrix4x4f& m, const Vector4f& v)
{
    return m.MultiplyVector3(Vector3f(v.x, v.y, v.z));
}

// The matrix with its translation removed.
Matrix4x4f WithoutTranslation(Matrix4x4f m)
{
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0F;
    return m;
}

// Measures the first axis and lets it stand for the scale of the whole matrix, which holds for
// uniform scale. Under non-uniform scale the other two axes have no say in the result.
float AxisLength(const Matrix4x4f& m)
{
    const Vector3f x = m.GetAxisX();
    return std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
}

// (density * sqrt(log2 e), density * log2 e, c, d) with c, d the linear ramp from start to end.
Vector4f ComputeFogParams(const FogParams& fog)
{
    // Both stay 0 for the other fog modes and for a linear range of 0.0001 or less, which would
    // make the division blow up.
    float c = 0.0F, d = 0.0F;
    if (fog.mode == kFogLinear)
    {
        const float range = fog.end - fog.start;
        if (std::fabs(range) > 0.0001F)
        {
            // The fog factor is distance * c + d. With start 10 and end 110 the range is 100, so c
            // is -0.01 and d is 1.1: distance 10 gives 1, no fog, and distance 110 gives 0, full
            // fog.
            c = -1.0F / range;
            d = fog.end / range;
        }
    }
    // The constants let a shader use exp2 in place of exp: exp(-density * z) equals exp2(-y * z),
    // and exp(-(density * z)^2) equals exp2(-(x * z)^2), with x and y the first two components.
    return Vector4f(fog.density * 1.2011224F, fog.density * 1.442695F, c, d);
}
} // namespace

// Gives code outside this file the same fog vector that BeforeDrawCall publishes, so both work
// from one formula.
Vector4f GetFogParamsVectorGLES20(const FogParams& fog)
{
    return ComputeFogParams(fog);
}

// Needs a current context and filled-in caps, since InvalidateState issues GL calls and the
// attribute reset reads the caps. The factory registered here also fixes the type of program that
// BeforeDrawCall casts to.
GfxDeviceGLES20::GfxDeviceGLES20() : GfxDevice(kGfxRendererOpenGLES20)
{
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    SetGLESGpuProgramFactory(CreateGlslGpuProgramGLES20);
    ResetRenderTargetStateGLES20();
    InvalidateState();
    m_Stats.ResetFrame();
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    // Released by hand because members are destroyed after this body has run, which would be later
    // than the framebuffer below.
    m_DynamicVBO.reset();
    m_FixedFunctionPrograms.Clear(); // before the framebuffer, while the context is current
    if (m_State.framebuffer)
    {
        GLuint framebuffer = m_State.framebuffer;
        GLES_CALL(glDeleteFramebuffers(1, &framebuffer));
    }
}

// Makes the device forget what it believes GL holds, so that later setters send their values
// again. It also puts a few things into a known state at once: winding, attribute arrays and the
// fixed-function shader values.
void GfxDeviceGLES20::InvalidateState()
{
    GfxDevice::InvalidateState();
    // The framebuffer name is dropped with the rest, and deleted so that it does not leak; while a
    // render texture is the target the framebuffer is in use and stays.
    if (m_State.framebuffer && !GetActiveRenderColorSurface() && !GetActiveRenderDepthSurface())
    {
        GLuint framebuffer = m_State.framebuffer;
        GLES_CALL(glDeleteFramebuffers(1, &framebuffer));
        m_State.framebuffer = 0;
    }
    m_State.Reset();
    // The dynamic buffer goes too; GetDynamicVBO makes a new one on the next request, so a pointer
    // obtained before this call must not be kept.
    m_DynamicVBO.reset();
    // Clockwise is what SetRevertBackfacing and SetNormalizationBackface choose while their two
    // flags agree. Both return early when their flag is unchanged, so the winding has to be set
    // here.
    GLES_CALL(glFrontFace(GL_CW));
    ResetGLES2VertexAttribs();

    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    const Vector4f one(1.0F, 1.0F, 1.0F, 1.0F);
    const Vector4f zero(0.0F, 0.0F, 0.0F, 0.0F);
    // The five material vectors sit next to each other, in the order BeforeDrawCall fills them:
    // emission, ambient, diffuse, specular, shininess. They read as one until a draw with lighting
    // on replaces them.
    for (int i = 0; i < 5; i++)
        values.SetVectorParam(kShaderVecFFMatEmission + i, one);
    values.SetVectorParam(kShaderVecFFColor, one);
    // Runs over a range of the enum, so a parameter inserted between the alpha reference and the
    // fog parameters is cleared here as well.
    for (int i = kShaderVecFFAlphaTestRef; i <= kShaderVecFFFogParams; i++)
        values.SetVectorParam(i, zero);
    for (int i = 0; i < kMaxSupportedTextureUnits; i++)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + i, zero);
}

// False when no colour surface is active, as when drawing to the default target.
bool GfxDeviceGLES20::ColorTargetIsDepth() const
{
    const RenderSurface* color = GetActiveRenderColorSurface();
    return color && IsDepthRenderTextureFormat(color->format);
}

void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // The clear rules drop colour on a depth target and forget the blend and depth objects.
    GLESClearWithCaches(ApplyClearRules(clearFlags), color, depth, stencil, m_State.colorWriteMask, m_State.depthWrite);
}

// ---- Render states.

void GfxDeviceGLES20::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // A null state has no descriptor to read, so GL and the cached values stay as they are.
    if (!UpdateBlendState(state, alphaRef) || !state)
        return;
    const BlendDescriptor& blend = state->sourceState;
    const GLenum src = BlendFactorToGL(blend.srcBlend), dst = BlendFactorToGL(blend.dstBlend);
    const GLenum srcAlpha = BlendFactorToGL(blend.srcBlendAlpha), dstAlpha = BlendFactorToGL(blend.dstBlendAlpha);
    // Blending counts as off when both factor pairs are (one, zero), because the result is then
    // the source itself. The alpha pair matters too: colour (one, zero) with alpha (one, one)
    // keeps blending on.
    const bool blendOn = !(src == GL_ONE && dst == GL_ZERO && srcAlpha == GL_ONE && dstAlpha == GL_ZERO);

    int mask = static_cast<int>(blend.renderTargetWriteMask & 15);
    // A depth target takes no colour at all. Elsewhere a partial mask, 1 to 14, is widened to 15
    // when the caps ask for it, blending is on and the framebuffer is due a multisample resolve; 0
    // and 15 pass through unchanged.
    if (ColorTargetIsDepth())
        mask = 0;
    else if (mask != 0 && mask != 15 && GetGraphicsCaps().gles20.forceColorMaskOnBlend && blendOn &&
             ShouldResolveMSAA(m_State.framebuffer))
        mask = 15;
    if (mask != m_State.colorWriteMask)
    {
        // Bit 8 is red, 4 green, 2 blue and 1 alpha, so a mask of 14 writes the colour and keeps
        // the target's alpha.
        GLES_CALL(glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0));
        m_State.colorWriteMask = mask;
    }

    if (!blendOn)
    {
        // The blend factors are not touched while blending is off. Their cached values still match
        // GL, so switching back to the same factors costs just the enable call.
        if (m_State.blendEnabled != 0)
        {
            GLES_CALL(glDisable(GL_BLEND));
            m_State.blendEnabled = 0;
        }
    }
    else
    {
        // The four factors go to GL in one call, so a difference in one of them resends them all.
        if (static_cast<int>(src) != m_State.blendSrcColor || static_cast<int>(dst) != m_State.blendDstColor ||
            static_cast<int>(srcAlpha) != m_State.blendSrcAlpha || static_cast<int>(dstAlpha) != m_State.blendDstAlpha)
        {
            GLES_CALL(glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha));
            m_State.blendSrcColor = static_cast<int>(src);
            m_State.blendDstColor = static_cast<int>(dst);
            m_State.blendSrcAlpha = static_cast<int>(srcAlpha);
            m_State.blendDstAlpha = static_cast<int>(dstAlpha);
        }
        if (m_State.blendEnabled != 1)
        {
            GLES_CALL(glEnable(GL_BLEND));
            m_State.blendEnabled = 1;
        }
    }

    // OpenGL ES 2.0 has no alpha test of its own, so the function and reference are stored for the
    // programs instead of being sent to GL. On PowerVR, where discarding pixels in a shader is
    // costly, a "greater than" test against 0.01 or less is dropped. 0.01F itself qualifies, since
    // as a double it is slightly below 0.01.
    int alphaFunc = blend.alphaTest;
    if (GetGraphicsCaps().gles20.isPowerVR && alphaFunc == kFuncGreater && static_cast<double>(alphaRef) <= 0.01)
        alphaFunc = kFuncDisabled;
    m_State.alphaFunc = alphaFunc;
    m_State.alphaRef = alphaRef;
}

void GfxDeviceGLES20::SetDepthState(const DeviceDepthState* state)
{
    if (!UpdateDepthState(state) || !state)
        return;
    // Compared after conversion, so going from "disabled" to "never" sends nothing: both are
    // GL_NEVER here.
    const int function = static_cast<int>(CompareToGL(state->sourceState.depthFunc));
    if (function != m_State.depthFunc)
    {
        // GL_NEVER stands for no depth test in this class. Without the test GL also writes no
        // depth, whatever the depth mask set below says.
        if (function == GL_NEVER)
            GLES_CALL(glDisable(GL_DEPTH_TEST));
        else
        {
            GLES_CALL(glDepthFunc(static_cast<GLenum>(function)));
            GLES_CALL(glEnable(GL_DEPTH_TEST));
        }
        m_State.depthFunc = function;
    }
    // Tracked apart from the compare function, so that a state differing in one of the two sends
    // just that one.
    const int write = state->sourceState.depthWrite ? GL_TRUE : GL_FALSE;
    if (write != m_State.depthWrite)
    {
        GLES_CALL(glDepthMask(static_cast<GLboolean>(write)));
        m_State.depthWrite = write;
    }
}

// The device keeps no stencil values of its own to compare with: once UpdateStencilState reports a
// change, the whole state is sent, including the reference value that is part of the GL stencil
// function.
void GfxDeviceGLES20::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (!UpdateStencilState(state, stencilRef) || !state)
        return;
    const StencilDescriptor& s = state->sourceState;
    if (s.stencilEnable)
        GLES_CALL(glEnable(GL_STENCIL_TEST));
    else
        GLES_CALL(glDisable(GL_STENCIL_TEST));
    // With two-sided stencil each face gets its own function and operations, though both share the
    // reference and the read mask. Without it the front settings serve both faces and the back
    // ones are not used.
    if (GetGraphicsCaps().hasTwoSidedStencil)
    {
        GLES_CALL(glStencilFuncSeparate(GL_FRONT, CompareToGL(s.stencilFuncFront), stencilRef, s.readMask));
        GLES_CALL(glStencilOpSeparate(GL_FRONT, StencilOpToGL(s.stencilFailOpFront), StencilOpToGL(s.depthFailOpFront),
                                      StencilOpToGL(s.stencilPassOpFront)));
        GLES_CALL(glStencilFuncSeparate(GL_BACK, CompareToGL(s.stencilFuncBack), stencilRef, s.readMask));
        GLES_CALL(glStencilOpSeparate(GL_BACK, StencilOpToGL(s.stencilFailOpBack), StencilOpToGL(s.depthFailOpBack),
                                      StencilOpToGL(s.stencilPassOpBack)));
    }
    else
    {
        GLES_CALL(glStencilFunc(CompareToGL(s.stencilFuncFront), stencilRef, s.readMask));
        GLES_CALL(glStencilOp(StencilOpToGL(s.stencilFailOpFront), StencilOpToGL(s.depthFailOpFront),
                              StencilOpToGL(s.stencilPassOpFront)));
    }
    GLES_CALL(glStencilMask(s.writeMask));
}

// A null state still reaches the base class but leaves the cull mode and polygon offset alone.
void GfxDeviceGLES20::SetRasterState(const DeviceRasterState* state)
{
    GfxDevice::SetRasterState(state);
    if (state)
        GLESApplyRasterState(state->sourceState, m_State.cullMode, m_State.polygonOffsetFactor,
                             m_State.polygonOffsetUnits);
}

void GfxDeviceGLES20::SetRevertBackfacing(bool revert)
{
    if (revert == m_State.revertBackfacing)
        return;
    m_State.revertBackfacing = revert;
    // The two flags cancel out: equal means clockwise, different means counter-clockwise. With
    // backface already set, turning revert on as well brings the winding back to clockwise.
    GLES_CALL(glFrontFace(m_State.backface == m_State.revertBackfacing ? GL_CW : GL_CCW));
}

void GfxDeviceGLES20::SetNormalizationBackface(int mode, bool backface)
{
    // Stored before the early return, because the mode can change while the winding does not, and
    // UploadGLStateMatrices reads it to decide on rescaling.
    m_State.normalization = mode;
    if (backface == m_State.backface)
        return;
    m_State.backface = backface;
    GLES_CALL(glFrontFace(m_State.backface == m_State.revertBackfacing ? GL_CW : GL_CCW));
}

// ---- Matrices.

void GfxDeviceGLES20::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_State.transform.world = matrix;
    // Only marks the change. The model-view product is worked out by UpdateModelView, when
    // GetModelViewMatrix or BeforeDrawCall needs it, so several matrix changes between draws cost
    // one multiplication.
    m_State.transform.dirty |= TransformStateGLES20::kWorldDirty;
}

void GfxDeviceGLES20::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_State.transform.view = matrix;
    m_State.transform.dirty |= TransformStateGLES20::kViewDirty;
    // A new view resets the world matrix to identity, so a caller has to set the view first and
    // the world matrix after it.
    SetWorldMatrix(Matrix4x4f::identity);
}

void GfxDeviceGLES20::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_State.transform.projection = matrix;
    // Shaders receive deviceProjection; here it equals the engine's projection, with no conversion
    // in between.
    m_State.transform.deviceProjection = matrix;
    m_State.transform.dirty |= TransformStateGLES20::kProjectionDirty;
}

void GfxDeviceGLES20::GetModelViewMatrix(Matrix4x4f& out) const
{
    // Has to run before the copy, since the cached product may be older than the last world or
    // view change.
    m_State.transform.UpdateModelView();
    out = m_State.transform.modelView;
}

// ---- Fixed-function state kept for the generated programs.

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_State.lightingEnabled = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = colorMaterial;
}

void GfxDeviceGLES20::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                  const ColorRGBAf& emissive, float shininess)
{
    // Diffuse is the one material colour whose alpha is kept; the other three are stored with
    // alpha 1.
    SetColor4(m_State.materialAmbient, ambient, 1.0F);
    SetColor4(m_State.materialDiffuse, diffuse, diffuse.a);
    SetColor4(m_State.materialSpecular, specular, 1.0F);
    SetColor4(m_State.materialEmission, emissive, 1.0F);
    // Shininess comes in as 0 to 1 and is kept as an exponent of 0 to 128, so 0.5 becomes 64.
    // Values outside the range are clamped first.
    m_State.shininess = std::clamp(shininess, 0.0F, 1.0F) * 128.0F;
}

void GfxDeviceGLES20::SetColor(const ColorRGBAf& color)
{
    // This copy is the one BeforeDrawCall publishes as the fixed-function colour.
    SetColor4(m_State.currentColor, color, color.a);
    GfxDevice::SetColor(color);
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    GfxDevice::SetViewport(x, y, width, height);
    GLES_CALL(glViewport(x, y, width, height));
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    // Asked before the base call, so the answer is still about the state before this rectangle and
    // the GL test is switched on just when it was off.
    if (!IsScissorEnabled())
        GLES_CALL(glEnable(GL_SCISSOR_TEST));
    GfxDevice::SetScissorRect(x, y, width, height);
    GLES_CALL(glScissor(x, y, width, height));
}

void GfxDeviceGLES20::DisableScissor()
{
    if (IsScissorEnabled())
        GLES_CALL(glDisable(GL_SCISSOR_TEST));
    GfxDevice::DisableScissor();
}

// ---- Lights.

void GfxDeviceGLES20::DisableLights(int firstLight)
{
    // The argument is the index of the first unused light, hence also the number in use. It is
    // limited by the caps and by the four shader slots: 6 with a maximum of 8 gives 4, and a
    // negative index gives 0.
    m_State.lightCount = std::clamp(std::min(firstLight, GetGraphicsCaps().maxLights), 0, 4);
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    // Black lights add nothing, so a shader that sums all four slots gets the right result
    // whatever the count. The direction stays at unit length because normalising a zero vector
    // would divide by zero.
    for (int light = m_State.lightCount; light < 4; light++)
    {
        values.SetVectorParam(kShaderVecLightColor0 + light, Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
        values.SetVectorParam(kShaderVecLightPosition0 + light, Vector4f(0.0F, 0.0F, 1.0F, 0.0F));
    }
}

// The view matrix in force at this call is applied to the light at once, so the view has to be set
// before the lights. The light count is left to DisableLights.
void GfxDeviceGLES20::SetLight(int light, const VertexLightData& data)
{
    if (light < 0 || light > 3)
        return;
    m_State.lightType[light] = data.lightType;
    const Matrix4x4f& view = m_State.transform.view;
    BuiltinShaderParamValues& values = GetBuiltinParamValues();

    // Lights without a cone keep this fixed unit direction.
    Vector4f spotDirection(0.0F, 0.0F, 1.0F, 0.0F);
    if (data.spotAngle > 0.0F)
    {
        const Vector3f d = TransformDirection3x3(view, data.spotDirection);
        // Negated so that the vector points back towards the light, the way a shader compares it
        // with the direction from surface to light.
        spotDirection = Vector4f(-d.x, -d.y, -d.z, 0.0F);
    }
    values.SetVectorParam(kShaderVecLightSpotDirection0 + light, spotDirection);

    Vector4f position;
    // Type 1 is a directional light: its position field holds a direction, turned into view space,
    // negated and given w = 0. Other types become a view-space point with w = 1, so a shader can
    // use position - vertex * w for both.
    if (data.lightType == 1)
    {
        const Vector3f d = TransformDirection3x3(view, data.position);
        position = Vector4f(-d.x, -d.y, -d.z, 0.0F);
    }
    else
    {
        const Vector3f p = view.MultiplyPoint3(Vector3f(data.position.x, data.position.y, data.position.z));
        position = Vector4f(p.x, p.y, p.z, 1.0F);
    }
    values.SetVectorParam(kShaderVecLightPosition0 + light, position);
    values.SetVectorParam(kShaderVecLightColor0 + light, data.color);

    // Without a cone the half-angle cosine is -1, which is 180 degrees and so takes in every
    // direction.
    Vector4f attenuation(-1.0F, 1.0F, data.quadAtten, 0.0F);
    if (data.spotAngle > 0.0F)
    {
        // x is the cosine of half the cone angle and y scales the falloff, so (cosine - x) * y is
        // 0 at the edge of the cone and 1 at half that angle from the axis. A 60 degree cone gives
        // x = cos 30 = 0.866 and y = 1 / (cos 15 - cos 30) = about 10.01.
        const float radians = data.spotAngle / 360.0F * 2.0F * 3.14159265358979F;
        const float cosHalf = std::cos(radians / 2.0F);
        const float difference = std::cos(radians / 4.0F) - cosHalf;
        // An angle small enough for both cosines to round to the same value gives a difference of
        // 0; the scale is then 1 rather than infinite.
        attenuation = Vector4f(cosHalf, difference != 0.0F ? 1.0F / difference : 1.0F, data.quadAtten, 0.0F);
    }
    values.SetVectorParam(kShaderVecLightAtten0 + light, attenuation);
}

// Published at once, unlike the material colours, which wait for the next draw with lighting on.
void GfxDeviceGLES20::SetAmbient(const ColorRGBAf& color)
{
    SetColor4(m_State.ambientLight, color, color.a);
    GetBuiltinParamValues().SetVectorParam(kShaderVecLightModelAmbient, ToVector(m_State.ambientLight));
}

// ---- Textures.

void GfxDeviceGLES20::RefreshTexGenMasks(int unit)
{
    // Copies the unit's two flags into one bit per mask, so that the questions about any unit at
    // all are a single comparison with 0. Code that changes needsPosition or needsNormal has to
    // call this afterwards.
    const uint32_t bit = 1u << unit;
    const TextureUnitStateGLES20& state = m_State.units[unit];
    m_State.positionTexGenMask = state.needsPosition ? (m_State.positionTexGenMask | bit)
                                                     : (m_State.positionTexGenMask & ~bit);
    m_State.normalTexGenMask = state.needsNormal ? (m_State.normalTexGenMask | bit) : (m_State.normalTexGenMask & ~bit);
}

void GfxDeviceGLES20::ResetUnit(int unit)
{
    m_State.units[unit] = TextureUnitStateGLES20();
    RefreshTexGenMasks(unit);
}

void GfxDeviceGLES20::SetTexture(int unit, TextureID texture, int dimension)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
    {
        AssertString("Texture unit out of range");
        return;
    }
    // The unit is switched before the early return below as well as before the bind.
    // SetTextureParams depends on that: its parameter calls act on the active unit even when the
    // bind was skipped.
    if (m_State.activeUnit != unit)
    {
        GLES_CALL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
        m_State.activeUnit = unit;
    }
    TextureUnitStateGLES20& state = m_State.units[unit];
    // A unit at or past textureUnitCount may still hold an id from an earlier, larger set of
    // stages, so it is bound again even if the id matches.
    if (unit < m_State.textureUnitCount && state.textureID == texture)
    {
        m_Stats.skipped.counters[kStatTextureBinds]++;
        return;
    }
    if (const GLenum target = TextureTarget(dimension))
        GLES_CALL(glBindTexture(target, static_cast<GLuint>(texture)));
    m_Stats.changes.counters[kStatTextureBinds]++;
    // Binding to a unit past the current count brings the lower units in with it: with a count of
    // 1, unit 3 raises it to 4.
    m_State.textureUnitCount = std::max(m_State.textureUnitCount, unit + 1);
    state.textureID = texture;
    state.dimension = dimension;
    // A value of -1 means no mode has been set for the unit. It becomes kTexGenNone so that
    // UploadGLStateMatrices takes its plain matrix case.
    if (state.texGen == -1)
        state.texGen = kTexGenNone;
    RefreshTexGenMasks(unit);
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter,
                                       const TextureSamplingParams& sampling)
{
    // GL sets parameters on the bound texture, so this one takes over unit 0 and stays there
    // afterwards.
    SetTexture(0, texture, dimension);
    const GLenum target = TextureTarget(dimension);
    if (!target)
        return;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The requested level is capped at what the GPU supports; without the extension the parameter
    // would be a GL error.
    if (caps.hasAnisoFilter)
        GLES_CALL(glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                  static_cast<float>(std::min(sampling.anisoLevel, caps.maxAnisoLevel))));
    // Every wrap mode other than clamp repeats.
    const GLint wrap = sampling.wrapMode == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLES_CALL(glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap));
    GLES_CALL(glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap));
    GLES_CALL(glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR));
    // Without mip levels the filter must not name any, because GL treats such a texture as
    // incomplete and samples it as black. Trilinear therefore falls back to plain linear here.
    GLint minFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    if (sampling.hasMipMaps)
        minFilter = static_cast<GLint>(kMipFilters[std::clamp(filter, 0, 2)]);
    GLES_CALL(glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter));
}

void GfxDeviceGLES20::SetTextureBias(int unit, float bias)
{
    // A unit out of range is ignored silently, whereas SetTexture reports it.
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
        m_State.units[unit].mipBias = bias;
}

void GfxDeviceGLES20::SetTextureTransform(int unit, int, int texGen, bool identity, const Matrix4x4f& matrix)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnitStateGLES20& state = m_State.units[unit];
    // Object and eye-linear generation start from the vertex position, the sphere and cube modes
    // from the normal. The vertex data must supply whichever is needed, which is what the
    // IsPositionRequired and IsNormalRequired queries tell the caller.
    state.needsPosition = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    state.needsNormal = texGen == kTexGenSphereMap || texGen == kTexGenCubeReflect || texGen == kTexGenCubeNormal;
    state.texGen = texGen;
    // The identity flag wins over the matrix passed along with it.
    state.matrix = identity ? Matrix4x4f::identity : matrix;
    state.identityMatrix = identity;
    RefreshTexGenMasks(unit);
}

void GfxDeviceGLES20::SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props)
{
    GfxDevice::SetTextureCombiners(combiners, props);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Null combiners give a count of 0, which leaves no stage active; more stages than the GPU has
    // units are cut off.
    const int count = combiners ? std::min(combiners->count, caps.maxTexUnits) : 0;
    m_State.textureUnitCount = count;
    const GpuProgramPropertySource& source = GetGpuProgramPropertySource();
    for (int unit = 0; unit < count; unit++)
    {
        // When no hook is installed the stage keeps the default values of this record.
        AppliedTextureStage applied;
        if (source.applyTextureStage)
            applied = source.applyTextureStage(combiners->stages, unit, props);
        TextureUnitStateGLES20& state = m_State.units[unit];
        SetColor4(state.constantColor, applied.constantColor, applied.constantColor.a);
        state.colorCombiner = applied.colorCombiner;
        state.alphaCombiner = applied.alphaCombiner;
    }
    // Units past the new count could still have bits from a larger earlier set, and would go on
    // asking for positions or normals. Their own flags stay, but the per-unit queries check the
    // count first.
    for (int unit = count; unit < std::min(caps.maxTexUnits, static_cast<int>(kMaxSupportedTextureUnits)); unit++)
    {
        m_State.positionTexGenMask &= ~(1u << unit);
        m_State.normalTexGenMask &= ~(1u << unit);
    }
    // Combiners replace any bound shader. The base version is called directly, with the current
    // parameters, so this class's override does not run and m_State.currentParameters keeps its
    // value.
    GfxDevice::SetShaders(nullptr, nullptr, m_State.currentParameters);
    if (m_State.activeUnit != 0)
    {
        GLES_CALL(glActiveTexture(GL_TEXTURE0));
        m_State.activeUnit = 0;
    }
}

bool GfxDeviceGLES20::IsTextureIDValid(TextureID texture) const
{
    return GLES_CALL(glIsTexture(static_cast<GLuint>(texture))) == GL_TRUE;
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    GLuint name = static_cast<GLuint>(texture);
    GLES_CALL(glDeleteTextures(1, &name));
    // GL may hand the freed name to the next texture. If a unit still remembered it, SetTexture
    // would take the new texture for the old one and skip the bind.
    for (int unit = 0; unit < kMaxSupportedTextureUnits; unit++)
        if (m_State.units[unit].textureID == texture)
            ResetUnit(unit);
    GfxDevice::DeleteTexture(texture);
}

bool GfxDeviceGLES20::IsPositionRequiredForTexGenUnit(int unit) const
{
    // With a shader active the answer is no, because generated coordinates belong to the
    // fixed-function path.
    if (unit < 0 || unit >= m_State.textureUnitCount || IsShaderActive())
        return false;
    return m_State.units[unit].needsPosition;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGenUnit(int unit) const
{
    if (unit < 0 || unit >= m_State.textureUnitCount || IsShaderActive())
        return false;
    return m_State.units[unit].needsNormal;
}

bool GfxDeviceGLES20::IsPositionRequiredForTexGen() const
{
    // Bits of unused units are cleared by SetTextureCombiners, so a non-zero mask means that a
    // unit in use needs the position.
    return m_State.positionTexGenMask != 0 && !IsShaderActive();
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGen() const
{
    return m_State.normalTexGenMask != 0 && !IsShaderActive();
}

// ---- Programs.

void GfxDeviceGLES20::SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params)
{
    GfxDevice::SetShaders(vertex, fragment, params);
    // Kept because the values are applied at draw time, in BeforeDrawCall; the property sheet
    // therefore has to stay alive until the draws that use it are done.
    m_State.currentParameters = params;
}

void GfxDeviceGLES20::UseProgram(unsigned program)
{
    // Code that calls glUseProgram directly would leave this cached name wrong, and a needed
    // switch would then be skipped.
    if (static_cast<int>(program) == m_State.currentGLProgram)
    {
        m_Stats.skipped.counters[kStatProgramChanges]++;
        return;
    }
    GLES_CALL(glUseProgram(program));
    m_State.currentGLProgram = static_cast<int>(program);
    m_Stats.changes.counters[kStatProgramChanges]++;
}

// Runs right before each draw. It publishes the state that shaders read as built-in values, then
// takes one of two paths: a bound shader applies its variant, or a program generated for the
// current fixed-function state is looked up and applied. Either way the matrices are uploaded
// last.
void GfxDeviceGLES20::BeforeDrawCall(bool)
{
    TransformStateGLES20& transform = m_State.transform;
    // Comes first because UploadGLStateMatrices reads the cached product without refreshing it.
    transform.UpdateModelView();
    BuiltinShaderParamValues& values = GetBuiltinParamValues();
    // With lighting off the material vectors keep whatever was published last.
    if (m_State.lightingEnabled)
    {
        values.SetVectorParam(kShaderVecFFMatEmission + 0, ToVector(m_State.materialEmission));
        values.SetVectorParam(kShaderVecFFMatEmission + 1, ToVector(m_State.materialAmbient));
        values.SetVectorParam(kShaderVecFFMatEmission + 2, ToVector(m_State.materialDiffuse));
        values.SetVectorParam(kShaderVecFFMatEmission + 3, ToVector(m_State.materialSpecular));
        const float s = m_State.shininess;
        values.SetVectorParam(kShaderVecFFMatEmission + 4, Vector4f(s, s, s, s));
    }
    const FogParams& fog = GetFogParams();
    // Modes below linear mean no fog and leave the fog values untouched.
    if (fog.mode >= kFogLinear)
    {
        values.SetVectorParam(kShaderVecFFFogColor, Vector4f(fog.color.r, fog.color.g, fog.color.b, fog.color.a));
        values.SetVectorParam(kShaderVecFFFogParams, ComputeFogParams(fog));
    }
    const float ref = m_State.alphaRef;
    // The reference is repeated in all four components, so a shader can read it from any of them.
    values.SetVectorParam(kShaderVecFFAlphaTestRef, Vector4f(ref, ref, ref, ref));

    if (GpuProgram* bound = GetCurrentProgram())
    {
        // The cast relies on the factory registered in the constructor, which makes the programs
        // for this device.
        auto& program = static_cast<GlslGpuProgramGLES20&>(*bound);
        const int variant = program.ApplyGLES20(m_State.currentParameters);
        // Has to follow ApplyGLES20: glUniform calls write to the program in use, and the returned
        // variant decides which uniform locations apply.
        UploadGLStateMatrices(program.GetVariantParameters(variant).GetGLStateMatrixBindings());
        return;
    }

    // From here on there is no shader, so the colour and the stage constants are published for the
    // generated program.
    values.SetVectorParam(kShaderVecFFColor, ToVector(m_State.currentColor));
    for (int unit = 0; unit < m_State.textureUnitCount; unit++)
        values.SetVectorParam(kShaderVecFFTextureEnvColor0 + unit, ToVector(m_State.units[unit].constantColor));
    // The key sums up the state that the generated code depends on, so draws with equal state
    // share one program from the cache.
    const FixedFunctionStateGLES20 key = BuildFixedFunctionStateGLES20(m_State, fog.mode);
    FixedFunctionProgramGLES20* program = m_FixedFunctionPrograms.GetProgram(key);
    if (!program)
        return;
    // Parameters given to SetShaders come first; without them the global properties are used, if
    // that hook is installed.
    const Lumenform::PropertySheet* props = m_State.currentParameters;
    if (!props && GetGpuProgramPropertySource().globalProperties)
        props = GetGpuProgramPropertySource().globalProperties();
    program->ApplyGLES20(props);
    UploadGLStateMatrices(program->GetParameters().GetGLStateMatrixBindings());
}

// Fills in the matrix uniforms that the program has. A negative location means that the program
// does not use the matrix, so inverses, transposes and products are computed only after that
// check. The model-view product must already be up to date.
void GfxDeviceGLES20::UploadGLStateMatrices(const GLStateMatrixBinding (&bindings)[kShaderGLStateMatCount])
{
    const TransformStateGLES20& transform = m_State.transform;
    const Matrix4x4f& modelView = transform.modelView;
    const bool rescale = m_State.normalization == kNormalizationScale;
    // Used below only when the normalisation mode is kNormalizationScale.
    const float scale = GetBuiltinParamValues().GetVectorParam(kShaderVecScale).w;
    auto upload = [&](int index, const Matrix4x4f& m) {
        if (bindings[index].location >= 0)
            GLES_CALL(glUniformMatrix4fv(bindings[index].location, 1, GL_FALSE, m.GetPtr()));
    };
    if (bindings[kShaderGLStateMatMVP].location >= 0)
    {
        Matrix4x4f mvp;
        // Projection times model-view, so a vertex goes through model-view first.
        MultiplyMatrices4x4(&transform.deviceProjection, &modelView, &mvp);
        upload(kShaderGLStateMatMVP, mvp);
    }
    upload(kShaderGLStateMatModelView0, modelView);
    upload(kShaderGLStateMatProjection, transform.deviceProjection);
    if (bindings[kShaderGLStateMatTransposeModelView0].location >= 0)
    {
        // Transposed in a copy, since the cached model-view is still needed for the matrices
        // below.
        Matrix4x4f transposed = modelView;
        upload(kShaderGLStateMatTransposeModelView0, transposed.Transpose());
    }
    if (bindings[kShaderGLStateMatInvTransModelView0].location >= 0)
    {
        // The inverse transpose keeps normals perpendicular to their surface even under
        // non-uniform scale.
        Matrix4x4f inverse = modelView;
        inverse.Invert_Full();
        upload(kShaderGLStateMatInvTransModelView0, inverse.Transpose());
    }
    upload(kShaderGLStateMatObject2World, transform.world);
    if (bindings[kShaderGLStateMatWorld2Object].location >= 0)
    {
        Matrix4x4f inverse = transform.world;
        // Scaling the upper 3x3 before inverting takes the object's uniform scale out of the
        // result. With a world scale of 2 and a factor of 0.5 the axes have length 1, so the
        // inverse rotates without resizing. The translation column is not scaled.
        if (rescale)
            for (int row = 0; row < 3; row++)
                for (int column = 0; column < 3; column++)
                    inverse.Get(row, column) *= scale;
        inverse.Invert_Full();
        upload(kShaderGLStateMatWorld2Object, inverse);
    }
    if (bindings[kShaderGLStateMatNormalMatrix].location >= 0)
    {
        // Packed by column, as GL expects: row 2 of column 1 lands in normal[5]. This is the
        // model-view rotation itself, not its inverse transpose, which is enough for rotation and
        // uniform scale; the factor brings the normals back to their length.
        float normal[9];
        for (int column = 0; column < 3; column++)
            for (int row = 0; row < 3; row++)
                normal[column * 3 + row] = modelView.Get(row, column) * (rescale ? scale : 1.0F);
        GLES_CALL(glUniformMatrix3fv(bindings[kShaderGLStateMatNormalMatrix].location, 1, GL_FALSE, normal));
    }
    for (int unit = 0; unit < kMaxSupportedTextureUnits; unit++)
    {
        const int index = kShaderGLStateMatTexture0 + unit;
        if (bindings[index].location < 0)
            continue;
        const TextureUnitStateGLES20& state = m_State.units[unit];
        // Units past the count, and units with an identity matrix, upload this default value, so a
        // program that samples them does not see a matrix left from an earlier draw.
        Matrix4x4f matrix;
        if (unit < m_State.textureUnitCount)
        {
            switch (state.texGen)
            {
            case kTexGenNone:
            case kTexGenObject:
                if (!state.identityMatrix)
                    matrix = state.matrix;
                break;
            case kTexGenSphereMap:
            {
                // Maps a view-space normal from -1..1 to 0..1. With an axis length of 2 the factor
                // is 0.25, so a transformed component of 2 gives 0.5 + 0.5 = 1 and -2 gives 0. A
                // zero axis gives a factor of 0 instead of a division by zero.
                const float l = AxisLength(modelView);
                const float s = l > 0.0F ? 0.5F / l : 0.0F;
                Matrix4x4f bias;
                bias.SetScale(s, s, 0.0F);
                bias.Get(0, 3) = 0.5F;
                bias.Get(1, 3) = 0.5F;
                // A normal is a direction, so the object's position must not shift the lookup.
                const Matrix4x4f rotation = WithoutTranslation(modelView);
                Matrix4x4f biased;
                // Applied to the normal from right to left: rotation into view space, then scale
                // and offset, then the unit's own matrix.
                MultiplyMatrices4x4(&bias, &rotation, &biased);
                MultiplyMatrices4x4(&state.matrix, &biased, &matrix);
                break;
            }
            case kTexGenEyeLinear:
                // The position is taken into view space before the unit's matrix applies.
                MultiplyMatrices4x4(&state.matrix, &modelView, &matrix);
                break;
            case kTexGenCubeReflect:
            case kTexGenCubeNormal:
            {
                // The world scale is divided out so that the direction comes out at its original
                // length: a world scale of 4 multiplies the axes by 0.25. Both cube modes get this
                // same matrix, and the unit's own matrix plays no part.
                const float l = AxisLength(transform.world);
                const float inverse = l > 0.0F ? 1.0F / l : 1.0F;
                matrix = WithoutTranslation(modelView);
                for (int column = 0; column < 3; column++)
                    for (int row = 0; row < 4; row++)
                        matrix.Get(row, column) *= inverse;
                break;
            }
            default:
                ErrorString(FormatString("Unknown TexGen mode %d", state.texGen));
                break;
            }
        }
        upload(index, matrix);
    }
}

// ---- Immediate mode.

void GfxDeviceGLES20::ImmediateTexCoordAll(float u, float v)
{
    // Limited by the GPU and by the number of coordinate sets an immediate vertex can hold.
    const int units = std::min(GetGraphicsCaps().maxTexCoords, static_cast<int>(kMaxTexCoordUnits));
    for (int unit = 0; unit < units; unit++)
        ImmediateTexCoord(unit, u, v);
}

void GfxDeviceGLES20::ImmediateEnd()
{
    // An empty batch returns before any GL state is changed.
    const int count = GetImmediateVertexCount();
    if (count == 0)
        return;
    // The vertices and the quad indices are in client memory. With a buffer still bound, GL would
    // read these addresses as offsets into it.
    GLES_CALL(glBindBuffer(GL_ARRAY_BUFFER, 0));
    GLES_CALL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0));
    const ImmediateModeVertex* vertices = GetImmediateVertices();
    const GLsizei stride = sizeof(ImmediateModeVertex);
    uint32_t& enabled = GetGLES2EnabledAttribs();
    // Enables go through the remembered set, so an array that is already on gets just its new
    // pointer.
    auto attribute = [&](GLuint index, GLint size, GLenum type, GLboolean normalized, const void* pointer) {
        if (!(enabled & (1u << index)))
        {
            GLES_CALL(glEnableVertexAttribArray(index));
            enabled |= 1u << index;
        }
        GLES_CALL(glVertexAttribPointer(index, size, type, normalized, stride, pointer));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, &vertices[0].vertex);
    attribute(2, 3, GL_FLOAT, GL_FALSE, &vertices[0].normal);
    attribute(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, &vertices[0].color);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Texture coordinates begin at attribute 3 and must stay below the GPU's attribute limit: with
    // 8 attributes, units 0 to 4 fit and the rest are left out.
    for (int unit = 0; unit < std::min(caps.maxTexUnits, static_cast<int>(kMaxTexCoordUnits)); unit++)
        if (3 + unit < caps.gles20.maxAttributes)
            attribute(static_cast<GLuint>(3 + unit), 2, GL_FLOAT, GL_FALSE, &vertices[0].texCoords[unit]);
    // Immediate vertices carry a colour each. This is set before BeforeDrawCall so that it is in
    // place when the program is chosen.
    SetHasVertexColors(true);
    BeforeDrawCall(true);
    switch (GetImmediatePrimitive())
    {
    case kPrimitiveTriangles:
        GLES_CALL(glDrawArrays(GL_TRIANGLES, 0, count));
        break;
    case kPrimitiveTriangleStrip:
        GLES_CALL(glDrawArrays(GL_TRIANGLE_STRIP, 0, count));
        break;
    case kPrimitiveLines:
        GLES_CALL(glDrawArrays(GL_LINES, 0, count));
        break;
    case kPrimitiveQuads:
        // Each quad is drawn as two triangles, so 4 vertices need 6 indices: 8 vertices give (8 /
        // 2) * 3 = 12.
        GLES_CALL(glDrawElements(GL_TRIANGLES, (count / 2) * 3, GL_UNSIGNED_SHORT, GetImmediateQuadIndices()));
        break;
    default:
        break;
    }
    RecordImmediateDraw();
    // The arrays still point at the immediate-mode vertices. Left enabled, one that the next draw
    // does not set up would make GL read that memory again.
    ResetGLES2VertexAttribs();
}

// ---- Frame, read-back, reload.

void GfxDeviceGLES20::PresentFrame()
{
    PlatformPresentFrame();
}

void GfxDeviceGLES20::FinishRendering()
{
    // Blocks until the GPU has finished everything issued so far.
    GLES_CALL(glFinish());
}

bool GfxDeviceGLES20::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    // Rows are written without padding, so the caller's memory has to hold width * height * 4
    // bytes: 64 by 64 pixels take 16384.
    GLES_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    GLES_CALL(glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba));
    return true;
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    return GLESReadbackImage(image, x, y, width, height, destX, destY);
}

// Rebuilds what lives in the GL context. InvalidateState has to come last, because the steps
// before it bind buffers and textures and so leave the cached state out of date. The generated
// programs are just dropped; BeforeDrawCall asks the cache for them again.
void GfxDeviceGLES20::ReloadResources()
{
    RecreateAllVertexBuffers();
    ReloadGraphicsResources(kGfxReloadRenderTextures | kGfxReloadShaders | kGfxReloadTextures);
    m_FixedFunctionPrograms.Clear();
    InvalidateState();
}

// ---- Buffers.

VBO* GfxDeviceGLES20::CreateVBO()
{
    return std::make_unique<GLES2VBO>().release(); // handed back through DeleteVBO
}

DynamicVBO* GfxDeviceGLES20::GetDynamicVBO()
{
    // Made on first use, and again after InvalidateState has dropped it.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>();
    return m_DynamicVBO.get();
}

// ---- Textures and render surfaces (the work is in TexturesGLES20 and RenderTextureGLES20).

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                      TextureFormat format, int mipCount, uint8_t, int skipMipLevels, int)
{
    UploadTexture2DGLES20(*this, texture, dimension, data, width, height, format, mipCount, skipMipLevels);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                             int width, int height, TextureFormat format)
{
    UploadTextureSubData2DGLES20(*this, texture, data, mipLevel, x, y, width, height, format);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size,
                                        TextureFormat format, int mipCount)
{
    UploadTextureCubeGLES20(*this, texture, data, faceDataSize, size, format, mipCount);
}

unsigned GfxDeviceGLES20::GetFramebuffer()
{
    // Created on first use and again after InvalidateState has deleted it. Without
    // render-to-texture support the result stays 0, which in GL names the default framebuffer.
    if (!m_State.framebuffer && GetGraphicsCaps().hasRenderToTexture)
    {
        GLuint framebuffer = 0;
        GLES_CALL(glGenFramebuffers(1, &framebuffer));
        m_State.framebuffer = framebuffer;
    }
    return m_State.framebuffer;
}

RenderSurface* GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int format, bool pot,
                                                         bool cube, bool mipmap, int& outMemoryBytes)
{
    // Called for its side effect: the framebuffer object exists before the surface is created.
    GetFramebuffer();
    // Cleared first, so the caller does not see an old size if the creation sets none.
    outMemoryBytes = 0;
    std::unique_ptr<RenderSurface> surface =
        CreateRenderColorSurfaceGLES20(*this, texture, width, height, format, pot, cube, mipmap, outMemoryBytes);
    return AdoptRenderSurface(std::move(surface), outMemoryBytes);
}

RenderSurface* GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                         bool pot, bool shadowMap, int& outMemoryBytes)
{
    // As for colour surfaces, the framebuffer has to exist before the surface is made.
    GetFramebuffer();
    outMemoryBytes = 0;
    std::unique_ptr<RenderSurface> surface =
        CreateRenderDepthSurfaceGLES20(*this, texture, width, height, depthFormat, pot, shadowMap, outMemoryBytes);
    return AdoptRenderSurface(std::move(surface), outMemoryBytes);
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurface*& surface, int memoryBytes)
{
    if (!surface)
        return;
    // Goes through this class's DeleteTexture, so texture units that still remember the surface's
    // texture are reset too.
    if (surface->textureID)
        DeleteTexture(surface->textureID);
    if (surface->renderbuffer)
    {
        GLuint renderbuffer = surface->renderbuffer;
        GLES_CALL(glDeleteRenderbuffers(1, &renderbuffer));
        surface->renderbuffer = 0;
    }
    // The base switches away from an active surface (with its warning), frees the record, subtracts
    // the bytes and invalidates the state.
    GfxDevice::DestroyRenderSurface(surface, memoryBytes);
}

bool GfxDeviceGLES20::SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace)
{
    // Returns false when the colour surface, depth surface and cube face are all the current ones,
    // and no GL call is made. A different face of the same cube map counts as a change.
    if (color == GetActiveRenderColorSurface() && depth == GetActiveRenderDepthSurface() &&
        cubeFace == GetActiveRenderCubeFace())
        return false;
    // The GL switch comes before the base call, so the base still reports the previous target
    // while it runs.
    SetRenderTargetGLES20(color, depth, cubeFace, GetFramebuffer());
    return GfxDevice::SetRenderTarget(color, depth, cubeFace); // counts the change, forgets the blend object
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int x, int y, int width,
                                            int height)
{
    GrabIntoRenderTextureGLES20(*this, color, depth, x, y, width, height, GetFramebuffer());
}

int GfxDeviceGLES20::GetDefaultRenderTextureFormat() const
{
    // Offers the current target's format for new render textures, or format 0 when the GPU cannot
    // render to it.
    const int format = GetCurrentColorFormatGLES20(GetActiveRenderColorSurface());
    return GetGraphicsCaps().SupportsRenderTextureFormat(format) ? format : 0;
}

std::unique_ptr<GfxDevice> CreateGfxDeviceGLES20()
{
    // Has to precede the constructor, whose attribute reset already reads these caps.
    DetectGLES20Caps(GetGraphicsCaps());
    return std::make_unique<GfxDeviceGLES20>();
}
