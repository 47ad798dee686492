// The recording device: each operation records itself, then applies the shared device rules.
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/GfxDevice/recording/RecordingVBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

namespace
{
// These overloads turn one argument into text for Args. A type without its own overload is
// converted by the usual C++ rules, so a new argument type may need one to print as intended.
std::string Format(int v)
{
    return std::to_string(v);
}
std::string Format(unsigned v)
{
    return std::to_string(v);
}
std::string Format(float v)
{
    return FormatString("%g", v);
}
// A string literal would pick this overload, since pointer to bool is a standard conversion and
// beats the one to std::string. Text must therefore reach Args as std::string, as the labels do.
std::string Format(bool v)
{
    return v ? "true" : "false";
}
std::string Format(const std::string& v)
{
    return v;
}
std::string Format(const ColorRGBAf& c)
{
    return FormatString("(%g %g %g %g)", c.r, c.g, c.b, c.a);
}
std::string Format(const Vector4f& v)
{
    return FormatString("(%g %g %g %g)", v.x, v.y, v.z, v.w);
}
// The 16 elements are written in the index order of the matrix, with a space before each one but
// the first.
std::string Format(const Matrix4x4f& m)
{
    std::string text = "[";
    for (int i = 0; i < 16; i++)
        text += FormatString(i ? " %g" : "%g", m[i]);
    return text + "]";
}

// The comma fold runs from left to right, and the separator is added once text is no longer empty:
// Args(3, true) gives "3, true". Without arguments the result is empty, which RECORDED_CALL uses
// for functions that take none.
template <class... T> std::string Args(const T&... values)
{
    std::string text;
    ((text += (text.empty() ? "" : ", ") + Format(values)), ...);
    return text;
}

// Bytes a render surface of the format takes (one level).
int SurfaceBytes(int width, int height, int bytesPerPixel)
{
    // A size of zero or less counts as no memory. 64x32 at 4 bytes gives 8192.
    return width > 0 && height > 0 ? width * height * bytesPerPixel : 0;
}

// Fills the fields that colour and depth surfaces share; the colour path sets cube and mipmap
// afterwards. The unique_ptr owns the surface until AdoptRenderSurface takes it.
std::unique_ptr<RenderSurface> MakeSurface(TextureID texture, int width, int height, int format, bool pot, bool color)
{
    auto surface = std::make_unique<RenderSurface>();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->pot = pot;
    surface->colorSurface = color;
    surface->format = format;
    return surface;
}
} // namespace

// A call that is recorded with its arguments and then runs the shared behaviour.
#define RECORDED_CALL(name, params, args)                                                                    \
    void GfxDeviceRecording::name params                                                                     \
    {                                                                                                        \
        Record(#name, Args args);                                                                            \
        GfxDevice::name args;                                                                                \
    }

// A call "SetTexture" with arguments "0, 5, 2" that changed nothing reads "SetTexture(0, 5, 2)
// [skipped]". A result, when there is one, stands before the skipped mark.
std::string GfxRecordedCall::ToString() const
{
    std::string text = name + "(" + args + ")";
    if (!result.empty())
        text += " -> " + result;
    if (skipped)
        text += " [skipped]";
    return text;
}

GfxDeviceRecording::GfxDeviceRecording(int renderer) : GfxDevice(renderer)
{
}

GfxDeviceRecording::~GfxDeviceRecording() = default;

// The common end of the recording functions, which append under the lock in the order they get it.
// std::mutex is not recursive, so no caller may already hold m_RecordMutex.
void GfxDeviceRecording::Record(const std::string& name, const std::string& args, const std::string& result,
                                bool skipped)
{
    std::lock_guard<std::mutex> lock(m_RecordMutex);
    m_Calls.push_back(GfxRecordedCall{name, args, result, skipped});
}

// Returns a copy made under the lock, so callers can walk it while further calls are recorded.
std::vector<GfxRecordedCall> GfxDeviceRecording::GetCalls() const
{
    std::lock_guard<std::mutex> lock(m_RecordMutex);
    return m_Calls;
}

// The loop runs over the copy from GetCalls, so no lock is held while the strings are built.
std::vector<std::string> GfxDeviceRecording::GetCallStrings() const
{
    std::vector<std::string> strings;
    for (const GfxRecordedCall& call : GetCalls())
        strings.push_back(call.ToString());
    return strings;
}

std::vector<GfxRecordedCall> GfxDeviceRecording::GetCallsNamed(const std::string& name) const
{
    std::vector<GfxRecordedCall> calls;
    for (const GfxRecordedCall& call : GetCalls())
        if (call.name == name)
            calls.push_back(call);
    return calls;
}

// Skipped calls count too, because only the name is compared.
size_t GfxDeviceRecording::CountCalls(const std::string& name) const
{
    return GetCallsNamed(name).size();
}

// Empties the calls and the immediate draws together. Labels and their counters stay, so an object
// keeps its name across a clear, and after "vbo#2" the next buffer is still "vbo#3".
void GfxDeviceRecording::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_RecordMutex);
    m_Calls.clear();
    m_ImmediateDraws.clear();
}

// Gives an object a readable name that stays the same for as long as its address is in the map.
// With fresh set, an old entry is replaced: an allocator may hand a new object the address of a
// freed one, which would otherwise inherit the old name. Null is never stored.
std::string GfxDeviceRecording::LabelFor(const void* object, const char* kind, bool fresh)
{
    if (!object)
        return "null";
    auto found = m_Labels.find(object);
    if (found != m_Labels.end() && !fresh)
        return found->second;
    // A kind seen for the first time starts from a zero counter, so its first object is number 1.
    // Each kind counts separately: "blend#1" and "depth#1" can both exist.
    const std::string label = std::string(kind) + "#" + std::to_string(++m_LabelCounts[kind]);
    m_Labels[object] = label;
    return label;
}

// A known object returns the label it already has, whatever its kind. An unknown one is given an
// "object" label, which later lookups without fresh then keep.
std::string GfxDeviceRecording::GetLabel(const void* object)
{
    return LabelFor(object, "object");
}

// For these functions the macro records first and then runs the base, so anything the base records
// in turn comes after. Parameter and argument lists are passed with their parentheses, which lets
// one list serve both Args and the base call. Functions with results, labels or skip marks are
// written out by hand.
RECORDED_CALL(InvalidateState, (), ())
RECORDED_CALL(NotifyPropertiesChanged, (), ())

void GfxDeviceRecording::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    // The arguments show the flags that were asked for, and the result shows those left by the
    // rules: a difference between the two means that part of the clear was dropped.
    const uint32_t cleared = ApplyClearRules(clearFlags);
    Record("Clear", Args(clearFlags, ColorRGBAf(color), depth, stencil), Format(cleared));
}

RECORDED_CALL(SetRenderTargetFlip, (bool flipped), (flipped))

DeviceBlendState* GfxDeviceRecording::CreateBlendState(const BlendDescriptor& s)
{
    // The base creates the state first because the label needs its address. The label is not
    // fresh, so a pointer that the base hands out again appears under the same name.
    DeviceBlendState* state = GfxDevice::CreateBlendState(s);
    Record("CreateBlendState",
           Args(s.srcBlend, s.dstBlend, s.srcBlendAlpha, s.dstBlendAlpha, s.renderTargetWriteMask, s.alphaTest,
                static_cast<int>(s.alphaToMask)),
           LabelFor(state, "blend"));
    return state;
}

DeviceDepthState* GfxDeviceRecording::CreateDepthState(const DepthDescriptor& s)
{
    // As with the blend state, the base runs before the record. The write flag is compared with 0
    // so that it prints as true or false.
    DeviceDepthState* state = GfxDevice::CreateDepthState(s);
    Record("CreateDepthState", Args(s.depthWrite != 0, s.depthFunc), LabelFor(state, "depth"));
    return state;
}

DeviceStencilState* GfxDeviceRecording::CreateStencilState(const StencilDescriptor& s)
{
    // The base must run first here too. The arguments list the enable flag, both masks, then the
    // four front-face settings followed by the four back-face ones.
    DeviceStencilState* state = GfxDevice::CreateStencilState(s);
    Record("CreateStencilState",
           Args(s.stencilEnable != 0, static_cast<int>(s.readMask), static_cast<int>(s.writeMask), s.stencilFuncFront,
                s.stencilFailOpFront, s.depthFailOpFront, s.stencilPassOpFront, s.stencilFuncBack, s.stencilFailOpBack,
                s.depthFailOpBack, s.stencilPassOpBack),
           LabelFor(state, "stencil"));
    return state;
}

DeviceRasterState* GfxDeviceRecording::CreateRasterState(const RasterDescriptor& s)
{
    DeviceRasterState* state = GfxDevice::CreateRasterState(s);
    Record("CreateRasterState", Args(s.cullMode, s.depthBias, s.slopeScaledDepthBias), LabelFor(state, "raster"));
    return state;
}

void GfxDeviceRecording::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    // The update comes first because its return value decides the skipped mark. A redundant call
    // is still recorded, so a reader sees both that it was made and that it changed nothing.
    const bool changed = UpdateBlendState(state, alphaRef);
    Record("SetBlendState", Args(LabelFor(state, "blend"), alphaRef), "", !changed);
}

void GfxDeviceRecording::SetRasterState(const DeviceRasterState* state)
{
    // Recorded without a skipped mark, unlike the blend, depth and stencil states, so repeated
    // calls look alike in the log.
    Record("SetRasterState", Args(LabelFor(state, "raster")));
    GfxDevice::SetRasterState(state);
}

void GfxDeviceRecording::SetDepthState(const DeviceDepthState* state)
{
    const bool changed = UpdateDepthState(state);
    Record("SetDepthState", Args(LabelFor(state, "depth")), "", !changed);
}

void GfxDeviceRecording::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    // The reference value is part of the comparison call, so it is passed along with the state and
    // recorded next to it.
    const bool changed = UpdateStencilState(state, stencilRef);
    Record("SetStencilState", Args(LabelFor(state, "stencil"), stencilRef), "", !changed);
}

RECORDED_CALL(SetRevertBackfacing, (bool revert), (revert))
RECORDED_CALL(SetWorldMatrix, (const Matrix4x4f& matrix), (matrix))
RECORDED_CALL(SetViewMatrix, (const Matrix4x4f& matrix), (matrix))
RECORDED_CALL(SetProjectionMatrix, (const Matrix4x4f& matrix), (matrix))
RECORDED_CALL(SetNormalizationBackface, (int mode, bool backface), (mode, backface))
RECORDED_CALL(SetFFLighting, (bool on, bool separateSpecular, int colorMaterial),
              (on, separateSpecular, colorMaterial))
RECORDED_CALL(SetMaterial,
              (const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
               const ColorRGBAf& emissive, float shininess),
              (ambient, diffuse, specular, emissive, shininess))
RECORDED_CALL(SetColor, (const ColorRGBAf& color), (color))
RECORDED_CALL(SetViewport, (int x, int y, int width, int height), (x, y, width, height))
RECORDED_CALL(SetScissorRect, (int x, int y, int width, int height), (x, y, width, height))
RECORDED_CALL(DisableScissor, (), ())

TextureCombiners* GfxDeviceRecording::CreateTextureCombiners(int count, const Lumenform::TextureStage* stages,
                                                             const Lumenform::PropertySheet* props)
{
    // Asks for a fresh label because combiners are deleted individually and a later set may get
    // the same address. Only the count is recorded, not the stages or the properties.
    TextureCombiners* combiners = GfxDevice::CreateTextureCombiners(count, stages, props);
    Record("CreateTextureCombiners", Args(count), LabelFor(combiners, "combiners", true));
    return combiners;
}

void GfxDeviceRecording::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    // The label is read before its entry is erased, and both happen before the base gets the
    // pointer by reference and deletes the object. For null, the record says "null" and the erase
    // finds nothing.
    Record("DeleteTextureCombiners", Args(LabelFor(combiners, "combiners")));
    m_Labels.erase(combiners);
    GfxDevice::DeleteTextureCombiners(combiners);
}

void GfxDeviceRecording::SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props)
{
    Record("SetTextureCombiners", Args(LabelFor(combiners, "combiners")));
    GfxDevice::SetTextureCombiners(combiners, props);
}

void GfxDeviceRecording::SetTexture(int unit, TextureID texture, int dimension)
{
    // UpdateTextureUnit reports whether the unit needed a new binding; false marks the call as
    // skipped.
    const bool bound = UpdateTextureUnit(unit, texture, dimension);
    Record("SetTexture", Args(unit, texture, dimension), "", !bound);
}

void GfxDeviceRecording::SetTextureParams(TextureID texture, int dimension, int filter,
                                          const TextureSamplingParams& sampling)
{
    Record("SetTextureParams",
           Args(texture, dimension, filter, sampling.wrapMode, sampling.anisoLevel, sampling.hasMipMaps));
    GfxDevice::SetTextureParams(texture, dimension, filter, sampling);
}

RECORDED_CALL(SetTextureBias, (int unit, float bias), (unit, bias))
RECORDED_CALL(SetTextureTransform,
              (int unit, int dimension, int texGen, bool identity, const Matrix4x4f& matrix),
              (unit, dimension, texGen, identity, matrix))

void GfxDeviceRecording::SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet* params)
{
    // A missing program appears as "null". The property sheet is passed to the base but does not
    // appear in the record.
    Record("SetShaders", Args(LabelFor(vertex, "program"), LabelFor(fragment, "program")));
    GfxDevice::SetShaders(vertex, fragment, params);
}

void GfxDeviceRecording::GpuProgramDeleted(GpuProgram* program)
{
    // Dropping the entry keeps a later program at the same address from inheriting this name. The
    // record has to come first, while the old label can still be found.
    Record("GpuProgramDeleted", Args(LabelFor(program, "program")));
    m_Labels.erase(program);
    GfxDevice::GpuProgramDeleted(program);
}

void GfxDeviceRecording::DisableLights(int firstLight)
{
    Record("DisableLights", Args(firstLight));
    // Lights from firstLight upwards go off: with 2, slots 0 and 1 stay as they are. A negative
    // index starts at 0, and one beyond the last slot changes none. Only the enabled flag is
    // cleared; the light's data stays in the slot.
    for (int i = firstLight < 0 ? 0 : firstLight; i < kLightSlotCount; i++)
        m_LightSlots[i].enabled = false;
    GfxDevice::DisableLights(firstLight);
}

void GfxDeviceRecording::SetLight(int light, const VertexLightData& d)
{
    Record("SetLight", Args(light, d.position, d.spotDirection, d.color, d.range, d.quadAtten, d.spotAngle, d.lightType));
    // An index outside the slots is still recorded and passed to the base, but leaves m_LightSlots
    // unchanged.
    if (light >= 0 && light < kLightSlotCount)
        m_LightSlots[light] = GfxRecordedLightSlot{true, d};
    GfxDevice::SetLight(light, d);
}

RECORDED_CALL(SetAmbient, (const ColorRGBAf& color), (color))

void GfxDeviceRecording::EnableFog(const FogParams& fog)
{
    Record("EnableFog", Args(fog.mode, fog.color, fog.start, fog.end, fog.density));
    GfxDevice::EnableFog(fog);
}

void GfxDeviceRecording::DisableFog()
{
    // Must be read before the base call, which turns the fog off. Disabling fog that is already
    // off is marked as skipped.
    const bool wasOn = GetFogParams().mode != kFogDisabled;
    Record("DisableFog", "", "", !wasOn);
    GfxDevice::DisableFog();
}

VBO* GfxDeviceRecording::CreateVBO()
{
    // Held by a unique_ptr until the return, so the buffer is freed if labelling or recording
    // throws. The fresh label also goes to the buffer itself, which keeps its name in step with
    // the device's map.
    auto vbo = std::make_unique<RecordingVBO>(*this);
    const std::string label = LabelFor(vbo.get(), "vbo", true);
    vbo->SetLabel(label);
    Record("CreateVBO", "", label);
    return vbo.release(); // owned by the caller until DeleteVBO
}

void GfxDeviceRecording::DeleteVBO(VBO* vbo)
{
    // Name and map entry are dealt with while the pointer is still valid as a key; the base
    // deletes the buffer last.
    Record("DeleteVBO", Args(LabelFor(vbo, "vbo")));
    m_Labels.erase(vbo);
    GfxDevice::DeleteVBO(vbo);
}

DynamicVBO* GfxDeviceRecording::GetDynamicVBO()
{
    // Created on first use and owned by the device, so later calls return the same pointer and
    // callers must not delete it. As there is only one, its label has no number.
    if (!m_DynamicVBO)
    {
        m_DynamicVBO = std::make_unique<RecordingDynamicVBO>(*this);
        m_Labels[m_DynamicVBO.get()] = "dynamicvbo";
    }
    return m_DynamicVBO.get();
}

RenderSurface* GfxDeviceRecording::CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                            bool pot, bool cube, bool mipmap, int& outMemoryBytes)
{
    std::unique_ptr<RenderSurface> surface = MakeSurface(texture, width, height, format, pot, true);
    surface->cube = cube;
    surface->mipmap = mipmap;
    const bool sixteenBit = format == kRTFormatRGB565 || format == kRTFormatARGB4444 || format == kRTFormatARGB1555;
    // Counts one level, times six for a cube: a 64x64 cube in RGB565 takes 64 * 64 * 2 * 6 = 49152
    // bytes. The mipmap flag is kept on the surface but adds nothing here.
    outMemoryBytes = SurfaceBytes(width, height, sixteenBit ? 2 : 4) * (cube ? 6 : 1);
    // After the move the local pointer is empty, so everything below uses made. The result text
    // holds the label and the size, such as "surface#1, 49152".
    RenderSurface* made = AdoptRenderSurface(std::move(surface), outMemoryBytes);
    MarkSurfaceTexture(texture, true);
    Record("CreateRenderColorSurface", Args(texture, width, height, format, pot, cube, mipmap),
           Args(LabelFor(made, "surface", true), outMemoryBytes));
    return made;
}

RenderSurface* GfxDeviceRecording::CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat,
                                                            bool pot, bool shadowMap, int& outMemoryBytes)
{
    std::unique_ptr<RenderSurface> surface = MakeSurface(texture, width, height, depthFormat, pot, false);
    // A depth format other than these two counts as 0 bytes. 24-bit depth is counted at 4 bytes
    // per pixel, so 1024x1024 gives 4194304.
    const int bytesPerPixel = depthFormat == kDepthFormat16 ? 2 : (depthFormat == kDepthFormat24 ? 4 : 0);
    outMemoryBytes = SurfaceBytes(width, height, bytesPerPixel);
    RenderSurface* made = AdoptRenderSurface(std::move(surface), outMemoryBytes);
    MarkSurfaceTexture(texture, true);
    // The shadowMap flag appears only in the record; it is not stored on the surface.
    Record("CreateRenderDepthSurface", Args(texture, width, height, depthFormat, pot, shadowMap),
           Args(LabelFor(made, "surface", true), outMemoryBytes));
    return made;
}

void GfxDeviceRecording::DestroyRenderSurface(RenderSurface*& surface, int memoryBytes)
{
    Record("DestroyRenderSurface", Args(LabelFor(surface, "surface"), memoryBytes));
    // The texture ID has to be read from the surface before the base destroys it. A null surface
    // skips this step but is still recorded and passed on.
    if (surface != nullptr)
        MarkSurfaceTexture(surface->textureID, false);
    m_Labels.erase(surface);
    GfxDevice::DestroyRenderSurface(surface, memoryBytes);
}

bool GfxDeviceRecording::SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace)
{
    // The labels are taken before the base runs, while the record is added after it because it
    // includes the result. Calls that the base records itself therefore come before this one.
    const std::string args = Args(LabelFor(color, "surface"), LabelFor(depth, "surface"), cubeFace);
    const bool changed = GfxDevice::SetRenderTarget(color, depth, cubeFace);
    Record("SetRenderTarget", args, Format(changed));
    return changed;
}

bool GfxDeviceRecording::SetRenderTargetFace(RenderSurface* color, RenderSurface* depth, int cubeFace, int mode)
{
    // Recorded before the base runs, so the return value goes to the caller but not into the log.
    Record("SetRenderTargetFace", Args(LabelFor(color, "surface"), LabelFor(depth, "surface"), cubeFace, mode));
    return GfxDevice::SetRenderTargetFace(color, depth, cubeFace, mode);
}

void GfxDeviceRecording::SetRenderSurfaceFlags(RenderSurface* surface, uint32_t flags)
{
    Record("SetRenderSurfaceFlags", Args(LabelFor(surface, "surface"), flags));
    GfxDevice::SetRenderSurfaceFlags(surface, flags);
}

TextureID GfxDeviceRecording::CreateTextureID()
{
    // A new ID does not count as valid yet: IsTextureIDValid answers true only after an upload or
    // a surface has put it into m_ValidTextures.
    const TextureID texture = GfxDevice::CreateTextureID();
    Record("CreateTextureID", "", Format(texture));
    return texture;
}

void GfxDeviceRecording::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                         TextureFormat format, int mipCount, uint8_t uploadFlags, int skipMipLevels,
                                         int lightmapFormat)
{
    Record("UploadTexture2D", Args(texture, dimension, width, height, format, mipCount, static_cast<int>(uploadFlags),
                                   skipMipLevels, lightmapFormat));
    // The ID becomes valid whatever the arguments are, even with null data. The data pointer is
    // left out of the record, since an address would differ from run to run.
    m_ValidTextures.insert(texture);
    GfxDevice::UploadTexture2D(texture, dimension, data, width, height, format, mipCount, uploadFlags, skipMipLevels,
                               lightmapFormat);
}

void GfxDeviceRecording::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                                int width, int height, TextureFormat format)
{
    // Updates part of a texture and leaves m_ValidTextures alone, so it does not make an unknown
    // ID valid.
    Record("UploadTextureSubData2D", Args(texture, mipLevel, x, y, width, height, format));
    GfxDevice::UploadTextureSubData2D(texture, data, mipLevel, x, y, width, height, format);
}

void GfxDeviceRecording::UploadTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size,
                                           TextureFormat format, int mipCount)
{
    Record("UploadTextureCube", Args(texture, faceDataSize, size, format, mipCount));
    // On the kGfxRendererOpenGLES renderer a cube upload is recorded and passed on, but does not
    // make the ID valid.
    if (GetRenderer() != kGfxRendererOpenGLES)
        m_ValidTextures.insert(texture);
    GfxDevice::UploadTextureCube(texture, data, faceDataSize, size, format, mipCount);
}

void GfxDeviceRecording::UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                                         TextureFormat format, int mipCount, uint8_t uploadFlags)
{
    Record("UploadTexture3D", Args(texture, width, height, depth, format, mipCount, static_cast<int>(uploadFlags)));
    GfxDevice::UploadTexture3D(texture, data, width, height, depth, format, mipCount, uploadFlags);
}

// Creating a surface calls this with true and destroying it with false. ID 0 stands for no texture
// and must not enter the set.
void GfxDeviceRecording::MarkSurfaceTexture(TextureID texture, bool valid)
{
    // A surface made on a texture gives the device that texture, as an upload would.
    if (texture == 0)
        return;
    if (valid)
        m_ValidTextures.insert(texture);
    else
        m_ValidTextures.erase(texture);
}

bool GfxDeviceRecording::IsTextureIDValid(TextureID texture) const
{
    return m_ValidTextures.count(texture) != 0;
}

void GfxDeviceRecording::DeleteTexture(TextureID texture)
{
    Record("DeleteTexture", Args(texture));
    // Erasing an ID that is not in the set does nothing, so deleting a texture that never had an
    // upload is fine.
    m_ValidTextures.erase(texture);
    GfxDevice::DeleteTexture(texture);
}

RECORDED_CALL(BeginFrame, (), ())
RECORDED_CALL(EndFrame, (), ())

void GfxDeviceRecording::PresentFrame()
{
    // Only recorded; the base is not called, and the same holds for FinishRendering below.
    Record("PresentFrame", "");
}

void GfxDeviceRecording::FinishRendering()
{
    Record("FinishRendering", "");
}

RECORDED_CALL(ImmediateVertex, (float x, float y, float z), (x, y, z))
RECORDED_CALL(ImmediateNormal, (float x, float y, float z), (x, y, z))
RECORDED_CALL(ImmediateColor, (float r, float g, float b, float a), (r, g, b, a))
RECORDED_CALL(ImmediateTexCoordAll, (float u, float v), (u, v))
RECORDED_CALL(ImmediateTexCoord, (int unit, float u, float v), (unit, u, v))
RECORDED_CALL(ImmediateBegin, (int primitive), (primitive))

void GfxDeviceRecording::ImmediateEnd()
{
    // An empty buffer draws nothing, so nothing is recorded.
    const int count = GetImmediateVertexCount();
    // Returning here also leaves out the base call, not just the record.
    if (count == 0)
        return;
    Record("ImmediateEnd", Args(GetImmediatePrimitive(), count));
    // The vertices are copied before the base ends the batch, so the recorded draw does not depend
    // on what happens to the buffer afterwards. For four vertices the end pointer is the start
    // plus 4, one past the last.
    m_ImmediateDraws.push_back(GfxRecordedImmediateDraw{
        GetImmediatePrimitive(), std::vector<ImmediateModeVertex>(GetImmediateVertices(), GetImmediateVertices() + count)});
    GfxDevice::ImmediateEnd();
}

bool GfxDeviceRecording::ReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    // There is no real image to read, so a valid request gets zeroed pixels: 2x2 clears 16 bytes.
    // With a null buffer or an empty size nothing is written and the result is false, but the call
    // is recorded either way.
    const bool ok = rgba && width > 0 && height > 0;
    if (ok)
        std::memset(rgba, 0, static_cast<size_t>(width) * height * 4);
    Record("ReadPixelsRGBA32", Args(x, y, width, height), Format(ok));
    return ok;
}

bool GfxDeviceRecording::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    // The base's answer is returned without being recorded, because the record is made first.
    Record("ReadbackImage", Args(x, y, width, height, destX, destY));
    return GfxDevice::ReadbackImage(image, x, y, width, height, destX, destY);
}

void GfxDeviceRecording::GrabIntoRenderTexture(RenderSurface* color, RenderSurface* depth, int x, int y, int width,
                                               int height)
{
    // Null surfaces appear as "null", so a grab without a depth surface can be told apart in the
    // log.
    Record("GrabIntoRenderTexture", Args(LabelFor(color, "surface"), LabelFor(depth, "surface"), x, y, width, height));
    GfxDevice::GrabIntoRenderTexture(color, depth, x, y, width, height);
}

RECORDED_CALL(BeforeDrawCall, (bool immediate), (immediate))
RECORDED_CALL(ReloadResources, (), ())
