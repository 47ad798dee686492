// The OpenGL ES 1.x device: its state cache, render states, matrices, lights and material, fog,
// texture units with the coordinate generation folded into the texture matrices, texture stages on
// the combiners, immediate mode and read-back.
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "Platform/Device/PlatformPresent.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GLESCommon.h"
#include "Runtime/GfxDevice/GpuProgramPropertySource.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/opengles/CombinerGLES.h"
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESVertexArrays.h"
#include "Runtime/GfxDevice/opengles/RenderTextureGLES.h"
#include "Runtime/GfxDevice/opengles/TexturesGLES.h"
#include "Runtime/GfxDevice/opengles/TranslateGLES.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The device's messages name its own source unit.
const char kSourcePath[] = "Runtime/GfxDevice/opengles/GfxDeviceGLES";

// Each caller passes its own __LINE__, so the log entry points at the check that failed and not at
// this helper.
void DeviceError(const std::string& message, long line)
{
    ReportLogEntryString(message, 0, kSourcePath, line, kError);
}

// Sends the call unconditionally. Callers that want to spare GL a redundant switch compare with
// the state cache first, as SetFFLighting does; SetStencilState relies on the base's change test
// instead.
void SetEnabled(GLenum capability, bool on)
{
    if (on)
        GLES_CALL(glEnable(capability));
    else
        GLES_CALL(glDisable(capability));
}

// Compares bytes, not numbers: 0.0 and -0.0 count as different, which costs one extra GL call, and
// a NaN equals an identical NaN, so it is not sent over and over.
bool SameColor(const float (&cache)[4], const float (&value)[4])
{
    return std::memcmp(cache, value, sizeof(cache)) == 0;
}

// Marks a cached colour as unknown. Colour components normally lie in 0 to 1, so four values of -1
// match no real colour and the next comparison with SameColor sends it again.
void Forget(float (&cache)[4])
{
    std::fill(cache, cache + 4, -1.0F);
}

// Alpha is a separate argument because SetMaterial sends some colours with a fixed alpha of 1
// whatever the colour itself holds.
void ToArray(const ColorRGBAf& color, float alpha, float (&out)[4])
{
    out[0] = color.r;
    out[1] = color.g;
    out[2] = color.b;
    out[3] = alpha;
}

// The matrix with its translation removed.
Matrix4x4f WithoutTranslation(Matrix4x4f m)
{
    // The translation sits in column 3, rows 0 to 2. The matrix was passed by value, so the
    // caller's copy keeps its translation.
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0F;
    return m;
}

// Serves as the scale of a matrix for the sphere-map set-up in BeforeDrawCall. It measures the X
// axis alone, so it stands for all three axes only when the scale is uniform. An axis of (0, 3, 4)
// gives 5.
float FirstColumnLength(const Matrix4x4f& m)
{
    const Vector3f x = m.GetAxisX();
    return std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
}

// Bounds every loop over units that indexes m_State.units. The lower limit keeps unit 0 usable
// even if the capabilities report 0; the upper one keeps the index inside the array when the
// hardware has more units than the cache has records.
int MaxTextureUnits()
{
    return std::clamp(GetGraphicsCaps().maxTexUnits, 1, static_cast<int>(DeviceStateGLES::kUnitCount));
}
} // namespace

// Needs a current GL context and filled-in capabilities, because InvalidateState issues GL calls
// at once and takes its unit count from the capabilities.
GfxDeviceGLES::GfxDeviceGLES() : GfxDevice(kGfxRendererOpenGLES)
{
    PrintConsole("Creating OpenGLES1.x graphics device\n");
    ResetRenderTargetStateGLES();
    InvalidateState();
    m_Stats.ResetFrame();
    openGLStyleProjection = true;
    halfTexelOffset = false;
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // GL names can only be deleted while their context is current, so the device has to be
    // destroyed before the context is.
    m_DynamicVBO.reset();
    DeleteFramebufferGLES(m_State.framebuffer);
}

// ---- State cache.

void GfxDeviceGLES::InvalidateState()
{
    GfxDevice::InvalidateState(); // also forgets the current state objects
    // The framebuffer name is dropped with the rest, and deleted so that it does not leak; while a
    // render texture is the target the framebuffer is in use and stays.
    if (!GetActiveRenderColorSurface() && !GetActiveRenderDepthSurface())
        DeleteFramebufferGLES(m_State.framebuffer);
    // Cached values and GL have to agree again by the end of this method: the caches go back to
    // their defaults first, then the calls below put GL into a known state, and fields whose GL
    // value was just set are written to match.
    m_FogState = FogStateGLES();
    m_State.Reset();

    const GLESCalls& gl = GetGLESCalls();
    for (int unit = 0; unit < MaxTextureUnits(); unit++)
    {
        // The loop goes round ActivateUnit, since the remembered active unit has just been reset.
        // That is why unit 0 is selected by hand afterwards and activeUnit written directly.
        GLES_CALL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
        GLES_CALL(glDisable(GL_TEXTURE_2D));
    }
    GLES_CALL(glActiveTexture(GL_TEXTURE0));
    m_State.activeUnit = 0;
    for (int light = 0; light < DeviceStateGLES::kLightCount; light++)
        GLES_CALL(glDisable(kGLLight0 + static_cast<GLenum>(light)));
    GLES_CALL(glDisable(kGLLighting));
    GLES_CALL(glHint(kGLFogHint, GL_NICEST));
    // Turns two-sided lighting off: both faces of a polygon are lit with the same normal.
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.lightModelf(kGLLightModelTwoSide, 0.0F));
    // Reads the backface and revertBackfacing flags, so it has to follow the reset of m_State.
    ApplyFrontFace();
    // GetDynamicVBO builds a new buffer on the next request. A pointer obtained from it before
    // this point is dead afterwards and must not be kept across an invalidation.
    m_DynamicVBO.reset();
    ResetGLESVertexArrays();
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.fogf(kGLFogDensity, 0.0F));
    GLES_CALL(glDisable(kGLFog));
    // Mode 0 is how the cache says that fog is off. EnableFog compares against it, so the next
    // non-zero mode is certain to reach glEnable.
    m_FogState.mode = 0;
    m_FogState.density = 0.0F;
}

// Forgets which combiners were applied last, so the next SetTextureCombiners runs through all
// stages even if it gets the same pointers. Needed when property values change behind an unchanged
// sheet pointer, and when a combiner set is deleted.
void GfxDeviceGLES::NotifyPropertiesChanged()
{
    m_State.currentCombiners = nullptr;
    m_State.currentCombinerProperties = nullptr;
}

// With no active colour surface the answer is false, so SetBlendState then uses the state's own
// write mask.
bool GfxDeviceGLES::ColorTargetIsDepth() const
{
    const RenderSurface* color = GetActiveRenderColorSurface();
    return color && IsDepthRenderTextureFormat(color->format);
}

// glClear obeys the current colour and depth write masks, which is why the two cached masks are
// handed over together with the values to clear to.
void GfxDeviceGLES::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // The clear rules drop colour on a depth target and forget the blend and depth objects.
    GLESClearWithCaches(ApplyClearRules(clearFlags), color, depth, stencil, m_State.colorWriteMask, m_State.depthWrite);
}

// ---- Render states.

void GfxDeviceGLES::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // Past this test each setting is still compared with the cache on its own, because two
    // different state objects can share most of their settings.
    if (!UpdateBlendState(state, alphaRef) || !state)
        return;
    const BlendDescriptor& blend = state->sourceState;

    // Bit 8 stands for red, 4 for green, 2 for blue and 1 for alpha: a mask of 14 writes the three
    // colours and leaves alpha alone. On a depth target the mask is forced to 0. A later switch to
    // a colour target has to pass through here again to restore it.
    const int mask = ColorTargetIsDepth() ? 0 : static_cast<int>(blend.renderTargetWriteMask & 15);
    if (mask != m_State.colorWriteMask)
    {
        GLES_CALL(glColorMask((mask & 8) != 0, (mask & 4) != 0, (mask & 2) != 0, (mask & 1) != 0));
        m_State.colorWriteMask = mask;
    }

    // The translators answer -1 for a factor OpenGL ES cannot express. Such a value must not reach
    // glBlendFunc, so either case below reports the error and draws without blending. The
    // destination is checked first; if both are unsupported only that one is reported.
    const int src = SourceBlendFactorToGLES(blend.srcBlend), dst = DestinationBlendFactorToGLES(blend.dstBlend);
    const int srcAlpha = SourceBlendFactorToGLES(blend.srcBlendAlpha);
    const int dstAlpha = DestinationBlendFactorToGLES(blend.dstBlendAlpha);
    bool blendOn = true;
    if (dst == -1)
    {
        DeviceError("Blend mode not supported by OpenGLES! Check destination factor", __LINE__);
        blendOn = false;
    }
    else if (src == -1)
    {
        DeviceError("Blend mode not supported by OpenGLES! Check source factor", __LINE__);
        blendOn = false;
    }
    // One and zero for both pairs means source * 1 + destination * 0, a plain overwrite, so
    // blending can be off with the same result.
    if (blend.srcBlend == kBlendOne && blend.dstBlend == kBlendZero && blend.srcBlendAlpha == kBlendOne &&
        blend.dstBlendAlpha == kBlendZero)
        blendOn = false;
    if (blendOn)
    {
        // OpenGL ES 1.1 has no separate alpha factors; they only take part in the comparison.
        if (src != m_State.blendSrc || dst != m_State.blendDst || srcAlpha != m_State.blendSrcAlpha ||
            dstAlpha != m_State.blendDstAlpha)
        {
            // Only the colour factors are sent, and glBlendFunc applies them to alpha as well.
            GLES_CALL(glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst)));
            m_State.blendSrc = src;
            m_State.blendDst = dst;
            m_State.blendSrcAlpha = srcAlpha;
            m_State.blendDstAlpha = dstAlpha;
        }
        // Compared with 1 here and with 0 below rather than used as a flag, so any other cached
        // value counts as unknown and forces the call in either direction.
        if (m_State.blendEnabled != 1)
        {
            GLES_CALL(glEnable(GL_BLEND));
            m_State.blendEnabled = 1;
        }
    }
    else if (m_State.blendEnabled != 0)
    {
        // The cached factors stay as they are: GL keeps its blend function while blending is off,
        // so turning it back on with the same factors costs only the glEnable.
        GLES_CALL(glDisable(GL_BLEND));
        m_State.blendEnabled = 0;
    }

    // On PowerVR the alpha test is costly, so a "greater" test with a reference of at most 0.01 is
    // dropped, and pixels with an alpha that low are drawn instead of discarded. The comparison is
    // made in double: 0.01F widens to about 0.0099999998 and so still counts.
    int alphaFunc = blend.alphaTest;
    if (GetGraphicsCaps().gles.isPowerVR && alphaFunc == kFuncGreater && static_cast<double>(alphaRef) <= 0.01)
        alphaFunc = kFuncDisabled;
    if (alphaFunc != m_State.alphaFunc || alphaRef != m_State.alphaRef)
    {
        const GLESCalls& gl = GetGLESCalls();
        if (alphaFunc == kFuncDisabled)
            GLES_CALL(glDisable(kGLAlphaTest));
        else
        {
            if (gl.hasFixedFunctionCalls)
                GLES_CALL(gl.alphaFunc(static_cast<GLenum>(CompareFunctionToGLES(alphaFunc)), alphaRef));
            GLES_CALL(glEnable(kGLAlphaTest));
        }
        // The adjusted function is stored, not the one in the state object, so that the cache
        // describes what GL really has.
        m_State.alphaFunc = alphaFunc;
        m_State.alphaRef = alphaRef;
    }
}

void GfxDeviceGLES::SetDepthState(const DeviceDepthState* state)
{
    if (!UpdateDepthState(state) || !state)
        return;
    const int function = state->sourceState.depthFunc;
    if (function != m_State.depthFunc)
    {
        // With the depth test disabled GL writes no depth either, whatever the depth mask below
        // says.
        if (function == kFuncDisabled)
            GLES_CALL(glDisable(GL_DEPTH_TEST));
        else
        {
            GLES_CALL(glDepthFunc(static_cast<GLenum>(CompareFunctionToGLES(function))));
            GLES_CALL(glEnable(GL_DEPTH_TEST));
        }
        m_State.depthFunc = function;
    }
    // Reduced to 0 or 1 so that it compares exactly with the cached value.
    const int write = state->sourceState.depthWrite ? 1 : 0;
    if (write != m_State.depthWrite)
    {
        GLES_CALL(glDepthMask(write ? GL_TRUE : GL_FALSE));
        m_State.depthWrite = write;
    }
}

void GfxDeviceGLES::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value takes part in the base's change test, so a new reference with the same
    // state object can still get through. There is no finer cache: once past this line, all the
    // stencil settings are sent.
    if (!UpdateStencilState(state, stencilRef) || !state)
        return;
    // Only the front-face settings: OpenGL ES 1.1 has no two-sided stencil.
    const StencilDescriptor& s = state->sourceState;
    SetEnabled(GL_STENCIL_TEST, s.stencilEnable != 0);
    GLES_CALL(glStencilFunc(static_cast<GLenum>(CompareFunctionToGLES(s.stencilFuncFront)), stencilRef, s.readMask));
    GLES_CALL(glStencilOp(static_cast<GLenum>(StencilOpToGLES(s.stencilFailOpFront)),
                          static_cast<GLenum>(StencilOpToGLES(s.depthFailOpFront)),
                          static_cast<GLenum>(StencilOpToGLES(s.stencilPassOpFront))));
    // This mask also limits what a stencil clear can write, not only what draws write.
    GLES_CALL(glStencilMask(s.writeMask));
}

// Has no early return for an unchanged object, which lets SetRevertBackfacing and
// SetNormalizationBackface call it with the current state to have it applied again. The base
// records the object first, whether it is null or not; a null one changes nothing in GL.
void GfxDeviceGLES::SetRasterState(const DeviceRasterState* state)
{
    GfxDevice::SetRasterState(state);
    if (state)
        GLESApplyRasterState(state->sourceState, m_State.cullMode, m_State.polygonOffsetFactor,
                             m_State.polygonOffsetUnits);
}

// The two flags work as an exclusive or. Equal flags give clockwise front faces and different ones
// counter-clockwise, so turning one flag flips the winding and turning both cancels out. With both
// false the front is GL_CW; with only backface set it is GL_CCW.
void GfxDeviceGLES::ApplyFrontFace()
{
    GLES_CALL(glFrontFace(m_State.backface == m_State.revertBackfacing ? GL_CW : GL_CCW));
}

void GfxDeviceGLES::SetRevertBackfacing(bool revert)
{
    if (revert == m_State.revertBackfacing)
        return;
    m_State.revertBackfacing = revert;
    ApplyFrontFace();
    // With culling off, or with no raster state set yet, there is nothing to apply again and the
    // new winding alone is enough.
    if (m_State.cullMode > kCullOff && GetCurrentRasterState())
        SetRasterState(GetCurrentRasterState());
}

// Handles two independent settings, each with its own cache: the normal handling first, then the
// winding. The early return in the middle concerns only the winding.
void GfxDeviceGLES::SetNormalizationBackface(int mode, bool backface)
{
    if (mode != m_State.normalization)
    {
        // The object matrix set-up gives the transform's scale bits as the mode: 4, a non-uniform
        // scale (or a dynamic batch's world-space vertices, whose normals carry the scale), needs
        // the normals normalized as kNormalizationFull does.
        const int nonUniformScale = 4;
        // At most one of the two capabilities is on. GL_NORMALIZE brings each normal to unit
        // length, while GL_RESCALE_NORMAL only multiplies by one factor taken from the model-view
        // matrix, which is cheaper but right for uniform scales alone. Any other mode turns both
        // off.
        SetEnabled(kGLNormalize, mode == kNormalizationFull || mode == nonUniformScale);
        SetEnabled(kGLRescaleNormal, mode == kNormalizationScale);
        m_State.normalization = mode;
    }
    if (backface == m_State.backface)
        return;
    m_State.backface = backface;
    ApplyFrontFace();
    if (m_State.cullMode > kCullOff && GetCurrentRasterState())
        SetRasterState(GetCurrentRasterState());
}

// ---- Matrices (GL's matrix mode is the model-view stack outside these functions).

void GfxDeviceGLES::SetWorldMatrix(const Matrix4x4f& matrix)
{
    // GL ES 1.x has one model-view stack and no separate world matrix, so the product view * world
    // is loaded. The view therefore has to be set before the world matrix. The matrix also goes to
    // the base, where BeforeDrawCall reads it for generated coordinates.
    GfxDevice::SetWorldMatrix(matrix);
    Matrix4x4f modelView;
    MultiplyMatrices4x4(&GetViewMatrix(), &matrix, &modelView);
    const GLESCalls& gl = GetGLESCalls();
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.loadMatrixf(modelView.GetPtr()));
}

// Loads the view alone, which is the right model-view matrix for an identity world. A world matrix
// set earlier is lost, so it has to be set again after each change of view.
void GfxDeviceGLES::SetViewMatrix(const Matrix4x4f& matrix)
{
    const GLESCalls& gl = GetGLESCalls();
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.loadMatrixf(matrix.GetPtr()));
    GfxDevice::SetViewMatrix(matrix); // the world matrix becomes the identity
}

void GfxDeviceGLES::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    GfxDevice::SetProjectionMatrix(matrix);
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFixedFunctionCalls)
        return;
    GLES_CALL(gl.matrixMode(kGLProjection));
    GLES_CALL(gl.loadMatrixf(matrix.GetPtr()));
    // SetWorldMatrix and SetViewMatrix load without selecting a stack. Leaving the projection
    // stack selected would make the next of them overwrite the projection.
    GLES_CALL(gl.matrixMode(kGLModelView));
}

void GfxDeviceGLES::GetModelViewMatrix(Matrix4x4f& out) const
{
    // Asks GL itself and not the matrices kept by the base, so it returns what the next draw would
    // really use.
    GLES_CALL(glGetFloatv(kGLModelViewMatrix, out.GetPtr()));
}

// ---- Lighting and material.

void GfxDeviceGLES::SetFFLighting(bool on, bool, int colorMaterial)
{
    const int lighting = on ? 1 : 0;
    if (lighting != m_State.lightingEnabled)
    {
        SetEnabled(kGLLighting, on);
        m_State.lightingEnabled = lighting;
    }
    if (colorMaterial == m_State.colorMaterial)
        return;
    // The message does not stop the mode: every value except the disabled one switches colour
    // material on, and in OpenGL ES 1.1 that always makes the vertex colour drive ambient and
    // diffuse together.
    if (colorMaterial != kColorMatDisabled && colorMaterial != kColorMatAmbientAndDiffuse)
        DeviceError("Unsupported color material mode (only AmbientAndDiffuse is supported by OpenGLES)!", __LINE__);
    if (colorMaterial != kColorMatDisabled)
        GLES_CALL(glEnable(kGLColorMaterial));
    else
    {
        GLES_CALL(glDisable(kGLColorMaterial));
        // GL left the vertex colours in the material: the next SetMaterial sends both again.
        Forget(m_State.materialDiffuse);
        Forget(m_State.materialAmbient);
    }
    m_State.colorMaterial = colorMaterial;
}

void GfxDeviceGLES::SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                                const ColorRGBAf& emissive, float shininess)
{
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFixedFunctionCalls)
        return;
    // Sends one material colour if it differs from its cache and then remembers it. OpenGL ES 1.x
    // accepts only GL_FRONT_AND_BACK as the face, so one cache per colour is enough.
    auto send = [&](float (&cache)[4], GLenum name, const ColorRGBAf& color, float alpha) {
        float value[4];
        ToArray(color, alpha, value);
        if (SameColor(cache, value))
            return;
        GLES_CALL(gl.materialfv(GL_FRONT_AND_BACK, name, value));
        std::copy(value, value + 4, cache);
    };
    // Only the diffuse colour keeps its own alpha, because GL takes the alpha of a lit vertex from
    // the diffuse material. The others get a fixed 1, so a change in their alpha alone sends
    // nothing.
    send(m_State.materialAmbient, kGLAmbient, ambient, 1.0F);
    send(m_State.materialDiffuse, kGLDiffuse, diffuse, diffuse.a);
    send(m_State.materialSpecular, kGLSpecular, specular, 1.0F);
    send(m_State.materialEmission, kGLEmission, emissive, 1.0F);
    if (shininess != m_State.shininess)
    {
        // Maps the range 0 to 1 onto GL's exponent range of 0 to 128: 0.5 becomes 64, and anything
        // above 1 stays at 128. The cache keeps the incoming value, not the clamped one, since
        // that is what the next call is compared with.
        GLES_CALL(gl.materialf(GL_FRONT_AND_BACK, kGLShininess, std::clamp(shininess, 0.0F, 1.0F) * 128.0F));
        m_State.shininess = shininess;
    }
    // Colour material writes into the material behind the device's back.
    if (m_State.colorMaterial == kColorMatEmission)
        Forget(m_State.materialEmission);
    if (m_State.colorMaterial == kColorMatDisabled || m_State.colorMaterial == kColorMatAmbientAndDiffuse)
    {
        Forget(m_State.materialAmbient);
        Forget(m_State.materialDiffuse);
    }
}

void GfxDeviceGLES::SetColor(const ColorRGBAf& color)
{
    float value[4];
    ToArray(color, color.a, value);
    if (SameColor(m_State.currentColor, value))
        return;
    const GLESCalls& gl = GetGLESCalls();
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.color4f(color.r, color.g, color.b, color.a));
    std::copy(value, value + 4, m_State.currentColor);
    // An unchanged colour returns before this line, so GL's current colour and the base's copy are
    // updated together or not at all.
    GfxDevice::SetColor(color); // the immediate-mode colour too
}

// Sets the scene-wide ambient light. SetLight gives its lights a black ambient colour, so this is
// where the ambient part of the lighting comes from.
void GfxDeviceGLES::SetAmbient(const ColorRGBAf& color)
{
    float value[4];
    ToArray(color, color.a, value);
    if (SameColor(m_State.ambientLight, value))
        return;
    const GLESCalls& gl = GetGLESCalls();
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.lightModelfv(kGLLightModelAmbient, value));
    std::copy(value, value + 4, m_State.ambientLight);
}

// GL transforms a light's position and spot direction by the model-view matrix that is current at
// the call. Equal values can thus mean a different light after a matrix change, so these are sent
// each time and only the attenuation and the cone are cached. The caller has to have the intended
// matrix loaded first.
void GfxDeviceGLES::SetLight(int light, const VertexLightData& data)
{
    const GLESCalls& gl = GetGLESCalls();
    if (light < 0 || light >= DeviceStateGLES::kLightCount || !gl.hasFixedFunctionCalls)
        return;
    LightStateGLES& cache = m_State.lights[light];
    const GLenum name = kGLLight0 + static_cast<GLenum>(light);
    if (cache.enabled != 1)
    {
        GLES_CALL(glEnable(name));
        cache.enabled = 1;
    }
    // A directional light's record holds the direction it shines; GL wants the direction towards it.
    float position[4] = {data.position.x, data.position.y, data.position.z, data.position.w};
    // A w of 0 marks a directional light. One shining straight down, (0, -1, 0, 0), is sent as (0,
    // 1, 0, 0). Positions of other lights go through unchanged.
    if (data.position.w == 0.0F)
        for (int i = 0; i < 3; i++)
            position[i] = -position[i];
    GLES_CALL(gl.lightfv(name, kGLPosition, position));
    // A spot angle of -1 marks a light that is not a spot. GL reads only the first three
    // components of the direction.
    if (data.spotAngle != -1.0F)
    {
        const float direction[4] = {data.spotDirection.x, data.spotDirection.y, data.spotDirection.z,
                                    data.spotDirection.w};
        GLES_CALL(gl.lightfv(name, kGLSpotDirection, direction));
    }
    const float color[4] = {data.color.x, data.color.y, data.color.z, data.color.w};
    const float black[4] = {0.0F, 0.0F, 0.0F, 1.0F};
    GLES_CALL(gl.lightfv(name, kGLDiffuse, color));
    GLES_CALL(gl.lightfv(name, kGLSpecular, color));
    GLES_CALL(gl.lightfv(name, kGLAmbient, black));
    if (data.quadAtten != cache.quadAtten)
    {
        // The constant term of 1 goes with the quadratic one, so brightness falls as 1 / (1 + q *
        // d * d): with q = 1 a light at distance 3 gives a tenth of its colour, and at distance 0
        // the divisor is still 1.
        GLES_CALL(gl.lightf(name, kGLConstantAttenuation, 1.0F));
        GLES_CALL(gl.lightf(name, kGLQuadraticAttenuation, data.quadAtten));
        cache.quadAtten = data.quadAtten;
    }
    if (data.spotAngle != cache.spotAngle)
    {
        if (data.spotAngle != -1.0F)
        {
            // GL wants the angle from the axis to the edge of the cone, so the full angle is
            // halved. A 60 degree spot gets a cutoff of 30 and an exponent of 18 - 6 = 12; a 180
            // degree one gets 90, the widest cone GL takes, with an exponent of 0, which is no
            // falloff towards the edge.
            GLES_CALL(gl.lightf(name, kGLSpotCutoff, data.spotAngle * 0.5F));
            GLES_CALL(gl.lightf(name, kGLSpotExponent, 18.0F - 0.1F * data.spotAngle));
        }
        else
            GLES_CALL(gl.lightf(name, kGLSpotCutoff, 180.0F));
        cache.spotAngle = data.spotAngle;
    }
}

// Switches off the lights from firstLight up to the supported count; a negative start counts as 0.
// The cached attenuation and spot angle are kept, because GL keeps those parameters while a light
// is off and SetLight can then skip them.
void GfxDeviceGLES::DisableLights(int firstLight)
{
    const GLESCalls& gl = GetGLESCalls();
    const int count = std::min(GetGraphicsCaps().maxLights, static_cast<int>(DeviceStateGLES::kLightCount));
    const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    for (int light = std::max(firstLight, 0); light < count; light++)
    {
        LightStateGLES& cache = m_State.lights[light];
        if (cache.enabled == 0)
            continue;
        const GLenum name = kGLLight0 + static_cast<GLenum>(light);
        // The black colour does not outlast the light's absence: SetLight sends the diffuse colour
        // on every call.
        if (gl.hasFixedFunctionCalls)
            GLES_CALL(gl.lightfv(name, kGLDiffuse, black));
        GLES_CALL(glDisable(name));
        cache.enabled = 0;
    }
}

// ---- Viewport and scissor.

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    // Sent on each call without a comparison; the copy in m_State only records the rectangle.
    GfxDevice::SetViewport(x, y, width, height);
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    GLES_CALL(glViewport(x, y, width, height));
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    // The test is enabled only on the first rectangle after it was off or unknown, while the
    // rectangle itself is sent every time. GL applies the scissor to clears as well as to draws.
    if (m_State.scissorEnabled != 1)
    {
        GLES_CALL(glEnable(GL_SCISSOR_TEST));
        m_State.scissorEnabled = 1;
    }
    GfxDevice::SetScissorRect(x, y, width, height);
    m_State.scissorRect[0] = x;
    m_State.scissorRect[1] = y;
    m_State.scissorRect[2] = width;
    m_State.scissorRect[3] = height;
    GLES_CALL(glScissor(x, y, width, height));
}

void GfxDeviceGLES::DisableScissor()
{
    if (m_State.scissorEnabled != 0)
    {
        GLES_CALL(glDisable(GL_SCISSOR_TEST));
        m_State.scissorEnabled = 0;
    }
    GfxDevice::DisableScissor();
}

// ---- Texture units.

void GfxDeviceGLES::ActivateUnit(int unit)
{
    // The active unit decides where binds, texture environment calls and texture matrices go. Any
    // code that calls glActiveTexture directly must update activeUnit too, or this early return
    // would leave later calls on the wrong unit.
    if (m_State.activeUnit == unit)
        return;
    GLES_CALL(glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
    m_State.activeUnit = unit;
}

// Keeps one bit per unit for "bound and generating coordinates from positions" and one for
// normals. It must run after each change to bound or to the two needs flags, or the device-wide
// questions below give stale answers. Unit 2, bound with a sphere map, sets bit 4 in the normal
// mask and clears it in the position mask.
void GfxDeviceGLES::RefreshTexGenMasks(int unit)
{
    const TextureUnitStateGLES& state = m_State.units[unit];
    const uint32_t bit = 1u << unit;
    m_State.positionTexGenMask = state.bound && state.needsPositions ? (m_State.positionTexGenMask | bit)
                                                                      : (m_State.positionTexGenMask & ~bit);
    m_State.normalTexGenMask = state.bound && state.needsNormals ? (m_State.normalTexGenMask | bit)
                                                                  : (m_State.normalTexGenMask & ~bit);
}

// Forgets everything about the unit, including its matrix and combiner words, and not just the
// texture. The masks are refreshed after the record is replaced because they are derived from it.
void GfxDeviceGLES::ResetUnit(int unit)
{
    m_State.units[unit] = TextureUnitStateGLES();
    RefreshTexGenMasks(unit);
}

void GfxDeviceGLES::SetTexture(int unit, TextureID texture, int)
{
    if (unit < 0 || unit >= DeviceStateGLES::kUnitCount)
    {
        AssertString("Texture unit out of range");
        return;
    }
    // Comes before the early return on purpose: the unit is active when this method returns even
    // if the bind is skipped, and SetTextureParams, SetTextureBias and GrabIntoRenderTexture
    // depend on that.
    ActivateUnit(unit);
    TextureUnitStateGLES& state = m_State.units[unit];
    // The name alone is not enough: SetTextureCombiners turns a unit's texturing off and clears
    // bound but leaves textureID in place, so an equal name can belong to a unit that still needs
    // its glEnable.
    if (state.bound && state.textureID == texture)
    {
        m_Stats.skipped.counters[kStatTextureBinds]++;
        return;
    }
    // Every texture is two-dimensional here.
    GLES_CALL(glEnable(GL_TEXTURE_2D));
    GLES_CALL(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture)));
    m_Stats.changes.counters[kStatTextureBinds]++;
    state.bound = true;
    state.textureID = texture;
    RefreshTexGenMasks(unit);
}

void GfxDeviceGLES::SetTextureParams(TextureID texture, int dimension, int filter, const TextureSamplingParams& sampling)
{
    // GL sets parameters on the texture bound to the active unit, so the texture is bound to unit
    // 0 first. Whatever unit 0 held before is replaced.
    SetTexture(0, texture, dimension);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The requested level is capped at the hardware's limit: asking for 16 where 8 is the maximum
    // sends 8.
    if (caps.hasAnisoFilter)
        GLES_CALL(glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                  static_cast<float>(std::min(sampling.anisoLevel, caps.maxAnisoLevel))));
    const GLint wrap = sampling.wrapMode == kTexWrapClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR));
    GLint minFilter = filter == kTexFilterNearest ? GL_NEAREST : GL_LINEAR;
    // A mip-map filter is chosen only when the texture has mip levels. With such a filter and a
    // missing mip chain GL treats the texture as incomplete and does not sample it. Magnification
    // never uses mip levels, so its filter above needs no such case.
    if (sampling.hasMipMaps)
        minFilter = MipFilterToGLES(std::clamp(filter, 0, 2));
    GLES_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter));
}

void GfxDeviceGLES::SetTextureBias(int unit, float bias)
{
    if (unit < 0 || unit >= DeviceStateGLES::kUnitCount)
        return;
    TextureUnitStateGLES& state = m_State.units[unit];
    if (bias == state.mipBias)
        return;
    // On the active unit: callers bind the unit's texture just before.
    const GLESCalls& gl = GetGLESCalls();
    // The bias belongs to the texture unit in OpenGL ES 1.1, not to the texture, which is why it
    // is cached per unit.
    if (GetGraphicsCaps().hasMipLevelBias && gl.hasFixedFunctionCalls)
        GLES_CALL(gl.texEnvf(kGLTextureFilterControl, kGLTextureLodBias, bias));
    state.mipBias = bias;
}

void GfxDeviceGLES::SetTextureTransform(int unit, int, int texGen, bool identity, const Matrix4x4f& matrix)
{
    if (unit < 0 || unit >= DeviceStateGLES::kUnitCount)
        return;
    TextureUnitStateGLES& state = m_State.units[unit];
    // Nothing is sent here: the final matrix may depend on the view and world matrices, which are
    // known only at the draw, so BeforeDrawCall loads it. The identityLoaded flag is left alone
    // because it tells what GL's stack holds, not what is wanted.
    state.texGen = texGen;
    state.matrix = identity ? Matrix4x4f::identity : matrix;
    state.identityMatrix = identity;
    // Object and eye-linear coordinates are computed from the vertex position, sphere maps from
    // the normal. Whoever sets up the vertex arrays must feed that channel in as the unit's
    // texture coordinate.
    state.needsPositions = texGen == kTexGenObject || texGen == kTexGenEyeLinear;
    state.needsNormals = texGen == kTexGenSphereMap;
    RefreshTexGenMasks(unit);
}

// Answers for one unit, as ImmediateEnd needs when it chooses the source of each coordinate array.
// The version without a unit answers for all units at once from the mask.
bool GfxDeviceGLES::IsPositionRequiredForTexGenUnit(int unit) const
{
    if (unit < 0 || unit >= DeviceStateGLES::kUnitCount)
        return false;
    const TextureUnitStateGLES& state = m_State.units[unit];
    return state.bound && (state.texGen == kTexGenObject || state.texGen == kTexGenEyeLinear);
}

bool GfxDeviceGLES::IsNormalRequiredForTexGenUnit(int unit) const
{
    if (unit < 0 || unit >= DeviceStateGLES::kUnitCount)
        return false;
    const TextureUnitStateGLES& state = m_State.units[unit];
    return state.bound && state.texGen == kTexGenSphereMap;
}

bool GfxDeviceGLES::IsPositionRequiredForTexGen() const
{
    return m_State.positionTexGenMask != 0;
}

bool GfxDeviceGLES::IsNormalRequiredForTexGen() const
{
    return m_State.normalTexGenMask != 0;
}

bool GfxDeviceGLES::IsTextureIDValid(TextureID texture) const
{
    // GL answers true only for a name that has been bound at least once; one that was merely
    // generated does not count yet.
    return GLES_CALL(glIsTexture(static_cast<GLuint>(texture))) == GL_TRUE;
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    GLuint name = static_cast<GLuint>(texture);
    GLES_CALL(glDeleteTextures(1, &name));
    // GL may hand out the deleted name again. A unit that still remembered it would take the new
    // texture for the old one, and SetTexture would skip the bind.
    for (int unit = 0; unit < MaxTextureUnits(); unit++)
        if (m_State.units[unit].textureID == texture)
            ResetUnit(unit);
    GfxDevice::DeleteTexture(texture);
}

// ---- Texture stages.

TextureCombiners* GfxDeviceGLES::CreateTextureCombiners(int count, const Lumenform::TextureStage* stages,
                                                        const Lumenform::PropertySheet* props)
{
    // A null result says that this device cannot run the stages: more stages than units, a
    // combiner without an OpenGL ES counterpart, or a texture dimension the hardware lacks. A
    // count of 0 is valid and gives a set that turns all units off.
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (count < 0 || count > caps.maxTexUnits || (count > 0 && !stages))
        return nullptr;
    const GpuProgramPropertySource& source = GetGpuProgramPropertySource();
    for (int stage = 0; stage < count; stage++)
    {
        // Without the describing callback the stages cannot be examined, so the set is accepted on
        // its count alone.
        if (!source.describeTextureStage)
            break;
        const TextureStageDescription description = source.describeTextureStage(stages, stage, props);
        if (!IsCombinerWordSupportedGLES(description.colorCombiner))
            return nullptr;
        const int dimension = description.textureDimension;
        if ((dimension == kTexDim3D && !caps.has3DTextures) || (dimension == kTexDimCube && !caps.hasCubemaps))
            return nullptr;
    }
    auto combiners = std::make_unique<TextureCombiners>();
    combiners->count = count;
    // Only the pointer is kept, so the stage array has to outlive the combiners:
    // SetTextureCombiners reads it each time it applies them.
    combiners->stages = stages;
    return combiners.release(); // owned by the caller until DeleteTextureCombiners
}

void GfxDeviceGLES::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    // A later set could be allocated at the same address and would then look like the one already
    // applied, so the remembered pointer is dropped before the memory is freed.
    if (combiners && combiners == m_State.currentCombiners)
        NotifyPropertiesChanged();
    GfxDevice::DeleteTextureCombiners(combiners);
}

void GfxDeviceGLES::SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props)
{
    // Equal pointers do not prove equal contents, as the values inside a property sheet can
    // change. The stages are skipped only if the render loop also says that the properties are
    // unchanged.
    const bool unchanged = gRenderLoopPropertiesUnchanged && combiners == m_State.currentCombiners &&
                           props == m_State.currentCombinerProperties;
    if (!unchanged)
    {
        GfxDevice::SetTextureCombiners(combiners, props);
        m_State.currentCombiners = combiners;
        m_State.currentCombinerProperties = props;
        const GLESCalls& gl = GetGLESCalls();
        const GpuProgramPropertySource& source = GetGpuProgramPropertySource();
        const int stageCount = combiners ? combiners->count : 0;
        const int units = MaxTextureUnits();
        for (int unit = 0; unit < units; unit++)
        {
            // The first unit past the last stage switches off all the remaining ones and ends the
            // outer loop. With 2 stages and 4 units, units 0 and 1 are set up and the inner loop
            // handles 2 and 3. Null combiners count as 0 stages, so every unit goes off.
            if (unit >= stageCount)
            {
                for (int rest = unit; rest < units; rest++)
                {
                    TextureUnitStateGLES& state = m_State.units[rest];
                    if (!state.bound)
                        continue;
                    ActivateUnit(rest);
                    GLES_CALL(glDisable(GL_TEXTURE_2D));
                    // The texture name stays in the record, but SetTexture also tests bound and
                    // will enable and bind again.
                    state.bound = false;
                    RefreshTexGenMasks(rest);
                }
                break;
            }
            AppliedTextureStage applied;
            applied.colorCombiner = 0x01010000; // the default stage: texture colour and alpha
            applied.alphaCombiner = 0x01050004;
            if (source.applyTextureStage)
                applied = source.applyTextureStage(combiners->stages, unit, props); // leaves the unit active
            // Matters when there is no callback, since nothing has selected the unit then. The
            // environment colour and the combiners below go to whichever unit is active.
            ActivateUnit(unit);
            if (applied.hasConstantColor && gl.hasFixedFunctionCalls)
            {
                float color[4];
                ToArray(applied.constantColor, applied.constantColor.a, color);
                GLES_CALL(gl.texEnvfv(kGLTextureEnv, kGLTextureEnvColor, color));
            }
            TextureUnitStateGLES& state = m_State.units[unit];
            ApplyCombinerWordsGLES(state.colorCombiner, state.alphaCombiner, applied.colorCombiner,
                                   applied.alphaCombiner);
        }
    }
    // Both paths end here, so unit 0 is active on return even when the stages were skipped.
    ActivateUnit(0);
}

void GfxDeviceGLES::SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params)
{
    if (vertex || fragment)
        DeviceError("Shaders are not supported by OpenGLES!", __LINE__);
    // The base is told that no programs are bound whatever was asked for, so the device stays on
    // the fixed-function path; the parameters are still passed on.
    GfxDevice::SetShaders(nullptr, nullptr, params);
}

// ---- Fog.

void GfxDeviceGLES::EnableFog(const FogParams& fog)
{
    GfxDevice::EnableFog(fog);
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFixedFunctionCalls)
        return;
    // Fog is enabled together with the mode only. That is enough because DisableFog and
    // InvalidateState record mode 0, so any non-zero mode after them differs from the cache.
    if (fog.mode != m_FogState.mode)
    {
        GLES_CALL(gl.fogx(kGLFogMode, FogModeToGLES(std::clamp(fog.mode, 0, 3))));
        GLES_CALL(glEnable(kGLFog));
        m_FogState.mode = fog.mode;
    }
    if (fog.start != m_FogState.start)
    {
        GLES_CALL(gl.fogf(kGLFogStart, fog.start));
        m_FogState.start = fog.start;
    }
    if (fog.end != m_FogState.end)
    {
        GLES_CALL(gl.fogf(kGLFogEnd, fog.end));
        m_FogState.end = fog.end;
    }
    // DisableFog sets the density to 0 in both GL and the cache, so enabling the same fog again
    // sends its density here while an unchanged start, end and colour are skipped.
    if (fog.density != m_FogState.density)
    {
        GLES_CALL(gl.fogf(kGLFogDensity, fog.density));
        m_FogState.density = fog.density;
    }
    float color[4];
    ToArray(fog.color, fog.color.a, color);
    if (!SameColor(m_FogState.color, color))
    {
        GLES_CALL(gl.fogfv(kGLFogColor, color));
        std::copy(color, color + 4, m_FogState.color);
    }
}

void GfxDeviceGLES::DisableFog()
{
    GfxDevice::DisableFog();
    // Mode 0 means that fog is off already. The start, end and colour caches are not touched
    // below, since GL keeps those values while fog is disabled.
    if (m_FogState.mode == 0)
        return;
    const GLESCalls& gl = GetGLESCalls();
    if (gl.hasFixedFunctionCalls)
        GLES_CALL(gl.fogf(kGLFogDensity, 0.0F));
    GLES_CALL(glDisable(kGLFog));
    m_FogState.mode = 0;
    m_FogState.density = 0.0F;
}

// ---- Draws.

void GfxDeviceGLES::BeforeDrawCall(bool)
{
    // Loads the texture matrices of all bound units. It has to run after the matrices, textures
    // and texture transforms are set and directly before the draw, because generated coordinates
    // are folded into a matrix that depends on the current view and world.
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFixedFunctionCalls)
        return;
    bool textureStack = false;
    // Selects the texture stack only when the first matrix is about to be loaded, so a draw whose
    // units all keep their identity makes no matrix mode calls.
    auto selectTextureStack = [&] {
        if (!textureStack)
            GLES_CALL(gl.matrixMode(kGLTexture));
        textureStack = true;
    };
    for (int unit = 0; unit < MaxTextureUnits(); unit++)
    {
        TextureUnitStateGLES& state = m_State.units[unit];
        if (!state.bound)
            continue;
        ActivateUnit(unit);
        if (state.texGen <= kTexGenNone || state.texGen == kTexGenObject)
        {
            // Object-linear coordinates are the positions themselves: no extra matrix.
            if (state.identityMatrix && state.identityLoaded)
                continue;
            // Identity matrices are loaded once and then skipped through identityLoaded. Any other
            // matrix is loaded for every draw, as its contents are not compared.
            selectTextureStack();
            if (state.identityMatrix)
                GLES_CALL(gl.loadIdentity());
            else
                GLES_CALL(gl.loadMatrixf(state.matrix.GetPtr()));
            state.identityLoaded = state.identityMatrix;
            continue;
        }
        // A generated matrix is about to replace whatever the stack holds. Without this, a unit
        // going back to a plain identity transform would skip the load and keep the generated
        // matrix.
        state.identityLoaded = false;
        selectTextureStack();
        Matrix4x4f modelView;
        // Built from the matrices kept by the base, which saves reading GL's own back. Model-view
        // takes object space to eye space, the space that both modes below work in.
        MultiplyMatrices4x4(&GetViewMatrix(), &GetWorldMatrix(), &modelView);
        switch (state.texGen)
        {
        case kTexGenSphereMap:
        {
            // The normals come in as coordinates: into eye space, then halved and centred on 0.5.
            const Matrix4x4f rotation = WithoutTranslation(modelView);
            const float length = FirstColumnLength(rotation);
            // Dividing by the matrix's scale leaves a unit normal at length 0.5. With a scale of
            // 2, s is 0.25: a normal pointing along eye X becomes (2, 0, 0), then 0.5, and lands
            // at 1.0 after the offset, while the opposite one lands at 0. A zero-length axis gives
            // s = 0 and puts every vertex at the centre instead of dividing by zero.
            const float s = length > 0.0F ? 0.5F / length : 0.0F;
            Matrix4x4f bias;
            bias.SetScale(s, s, 0.0F);
            bias.Get(0, 3) = 0.5F;
            bias.Get(1, 3) = 0.5F;
            Matrix4x4f biased, matrix;
            // The rightmost matrix acts first: the normal is rotated into eye space, then scaled
            // and centred, and the unit's own texture matrix is applied last.
            MultiplyMatrices4x4(&bias, &rotation, &biased);
            MultiplyMatrices4x4(&state.matrix, &biased, &matrix);
            GLES_CALL(gl.loadMatrixf(matrix.GetPtr()));
            break;
        }
        case kTexGenEyeLinear:
        {
            Matrix4x4f matrix;
            // The positions come in as coordinates, so this product takes them to eye space and
            // then through the unit's own matrix.
            MultiplyMatrices4x4(&state.matrix, &modelView, &matrix);
            GLES_CALL(gl.loadMatrixf(matrix.GetPtr()));
            break;
        }
        default:
            // The identity replaces whatever matrix the unit had before. The error is reported
            // again for each draw that uses such a unit.
            GLES_CALL(gl.loadIdentity());
            DeviceError("TexGen cube modes are not supported by OpenGLES!", __LINE__);
            break;
        }
    }
    // Goes back to the model-view stack, on which SetWorldMatrix and SetViewMatrix load without
    // selecting it.
    if (textureStack)
        GLES_CALL(gl.matrixMode(kGLModelView));
}

void GfxDeviceGLES::ImmediateTexCoordAll(float u, float v)
{
    // Limited by the hardware and by the number of coordinate sets in an immediate-mode vertex,
    // whichever is smaller.
    const int units = std::min(GetGraphicsCaps().maxTexCoords, static_cast<int>(kMaxTexCoordUnits));
    for (int unit = 0; unit < units; unit++)
        ImmediateTexCoord(unit, u, v);
}

void GfxDeviceGLES::ImmediateEnd()
{
    const int count = GetImmediateVertexCount();
    const GLESCalls& gl = GetGLESCalls();
    if (count == 0)
        return;
    // Without GL entry points nothing can be drawn, but the draw still goes into the statistics.
    if (!gl.loaded)
    {
        RecordImmediateDraw();
        return;
    }
    const ImmediateModeVertex* vertices = GetImmediateVertices();
    const GLsizei stride = sizeof(ImmediateModeVertex);
    // With a buffer bound GL would read the pointers below as offsets into it. Buffer 0 makes them
    // plain addresses of the immediate-mode vertices.
    GLES_CALL(gl.bindBuffer(GL_ARRAY_BUFFER, 0));
    GLES_CALL(gl.enableClientState(kGLVertexArray));
    GLES_CALL(gl.vertexPointer(3, GL_FLOAT, stride, &vertices[0].vertex));
    GLES_CALL(gl.enableClientState(kGLNormalArray));
    GLES_CALL(gl.normalPointer(GL_FLOAT, stride, &vertices[0].normal));
    GLES_CALL(gl.enableClientState(kGLColorArray));
    GLES_CALL(gl.colorPointer(4, GL_UNSIGNED_BYTE, stride, &vertices[0].color));
    // Only units with a texture read coordinates; those that generate them read the positions or
    // the normals in their place.
    const int units = MaxTextureUnits();
    for (int unit = 0; unit < units; unit++)
    {
        if (!m_State.units[unit].bound)
            continue;
        // The client-side active unit is separate from the one set by ActivateUnit and chooses
        // whose coordinate array the next calls describe. It is put back to unit 0 after the loop.
        GLES_CALL(gl.clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit)));
        GLES_CALL(gl.enableClientState(kGLTextureCoordArray));
        if (IsPositionRequiredForTexGenUnit(unit))
            GLES_CALL(gl.texCoordPointer(3, GL_FLOAT, stride, &vertices[0].vertex));
        else if (IsNormalRequiredForTexGenUnit(unit))
            GLES_CALL(gl.texCoordPointer(3, GL_FLOAT, stride, &vertices[0].normal));
        else
            GLES_CALL(gl.texCoordPointer(2, GL_FLOAT, stride, &vertices[0].texCoords[unit]));
    }
    GLES_CALL(gl.clientActiveTexture(GL_TEXTURE0));
    // The coordinate arrays and the texture matrices have to match: a unit that was given
    // positions or normals above gets its generating matrix here.
    BeforeDrawCall(true);
    switch (GetImmediatePrimitive())
    {
    case kPrimitiveTriangles:
        GLES_CALL(gl.drawArrays(GL_TRIANGLES, 0, count));
        break;
    case kPrimitiveTriangleStrip:
        GLES_CALL(gl.drawArrays(GL_TRIANGLE_STRIP, 0, count));
        break;
    case kPrimitiveLines:
        GLES_CALL(gl.drawArrays(GL_LINES, 0, count));
        break;
    case kPrimitiveQuads:
        // GL ES has no quads, so each group of 4 vertices is drawn as two triangles through 6
        // indices: 8 vertices give 12 indices. The division drops an incomplete last quad, so 10
        // vertices also give 12.
        GLES_CALL(gl.drawElements(GL_TRIANGLES, (count / 4) * 6, GL_UNSIGNED_SHORT, GetImmediateQuadIndices()));
        break;
    default:
        break;
    }
    RecordImmediateDraw();
    ResetGLESVertexArrays(); // the buffers' remembered set of enabled arrays stays true
}

// ---- Frame, read-back, reload.

void GfxDeviceGLES::PresentFrame()
{
    PlatformPresentFrame();
}

void GfxDeviceGLES::FinishRendering()
{
    // Blocks until GL has completed all commands issued so far.
    GLES_CALL(glFinish());
}

bool GfxDeviceGLES::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    return GLESReadPixelsRGBA32(x, y, width, height, rgba);
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    return GLESReadbackImage(image, x, y, width, height, destX, destY);
}

void GfxDeviceGLES::ReloadResources()
{
    // The state is invalidated last because re-creating buffers and textures changes bindings, and
    // the caches must not keep what held before or during the reload.
    RecreateAllVertexBuffers();
    ReloadGraphicsResources(kGfxReloadRenderTextures | kGfxReloadShaders | kGfxReloadTextures);
    InvalidateState();
}

// ---- Buffers.

VBO* GfxDeviceGLES::CreateVBO()
{
    return std::make_unique<GLESVBO>().release(); // handed back through DeleteVBO
}

DynamicVBO* GfxDeviceGLES::GetDynamicVBO()
{
    // Created on demand, since InvalidateState drops it. The device keeps ownership, so callers
    // should ask again rather than store the pointer.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLESVBO>();
    return m_DynamicVBO.get();
}

// ---- Textures and render surfaces (the work is in TexturesGLES and RenderTextureGLES).

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                    TextureFormat format, int mipCount, uint8_t, int skipMipLevels, int)
{
    UploadTexture2DGLES(*this, texture, dimension, data, width, height, format, mipCount, skipMipLevels);
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                           int width, int height, TextureFormat format)
{
    UploadTextureSubData2DGLES(*this, texture, data, mipLevel, x, y, width, height, format);
}

// Creates the framebuffer object on first use and again after InvalidateState has dropped it. A
// name of 0 means there is none, which stays so on hardware without render-to-texture.
unsigned GfxDeviceGLES::GetFramebuffer()
{
    if (!m_State.framebuffer && GetGraphicsCaps().hasRenderToTexture)
        m_State.framebuffer = CreateFramebufferGLES();
    return m_State.framebuffer;
}

RenderSurface* GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height, int format, bool pot,
                                                       bool cube, bool mipmap, int& outMemoryBytes)
{
    GetFramebuffer();
    // Starts at 0 so that AdoptRenderSurface gets a defined size even if the creation does not
    // fill it in.
    outMemoryBytes = 0;
    std::unique_ptr<RenderSurface> surface =
        CreateRenderColorSurfaceGLES(*this, texture, width, height, format, pot, cube, mipmap, outMemoryBytes);
    return AdoptRenderSurface(std::move(surface), outMemoryBytes);
}

RenderSurface* GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                       bool pot, bool shadowMap, int& outMemoryBytes)
{
    GetFramebuffer();
    outMemoryBytes = 0;
    std::unique_ptr<RenderSurface> surface =
        CreateRenderDepthSurfaceGLES(*this, texture, width, height, depthFormat, pot, shadowMap, outMemoryBytes);
    return AdoptRenderSurface(std::move(surface), outMemoryBytes);
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurface*& surface, int memoryBytes)
{
    if (!surface)
        return;
    // Goes through DeleteTexture rather than GL directly, so units that still remember the texture
    // are reset too.
    if (surface->textureID)
        DeleteTexture(surface->textureID);
    // The base switches away from an active surface (with its warning), frees the record, subtracts
    // the bytes and invalidates the state; the renderbuffer goes after the switch has detached it.
    const uint32_t renderbuffer = surface->renderbuffer;
    // The surface is passed by reference and its record is gone after this call, which is why the
    // renderbuffer's name was copied out first.
    GfxDevice::DestroyRenderSurface(surface, memoryBytes);
    DeleteRenderbufferGLES(renderbuffer);
}

bool GfxDeviceGLES::SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace)
{
    if (color == GetActiveRenderColorSurface() && depth == GetActiveRenderDepthSurface() &&
        cubeFace == GetActiveRenderCubeFace())
        return false;
    // Has to come before the base call: the active colour surface passed here is the outgoing one,
    // and the base then records the new target in its place.
    SetRenderTargetGLES(*this, color, depth, GetActiveRenderColorSurface(), GetFramebuffer());
    return GfxDevice::SetRenderTarget(color, depth, cubeFace); // counts the change, forgets the blend object
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurface* color, RenderSurface*, int x, int y, int width, int height)
{
    // A surface without a texture has nothing to copy into, so the call does nothing and is not
    // counted as a grab.
    if (!color || !color->textureID)
        return;
    GetFrameStats().grabs++;
    SetTexture(0, color->textureID, kTexDim2D);
    // Copies from the framebuffer, starting at x, y, into level 0 of the texture just bound,
    // starting at its corner. GL rejects the copy if width or height exceeds the texture's size.
    GLES_CALL(glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height));
}

std::unique_ptr<GfxDevice> CreateGfxDeviceGLES()
{
    // The capabilities come first because the constructor already uses them: its InvalidateState
    // call loops over the number of texture units they report.
    DetectGLESCaps(GetGraphicsCaps());
    return std::make_unique<GfxDeviceGLES>();
}
