// The device behaviour every device shares, the global device, projection adjustment and the reload of
// GPU resources.
#include "Runtime/GfxDevice/GfxDevice.h"

#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{
// A plain pointer, not an owning static: the device is destroyed explicitly (DestroyGfxDevice, at the
// player's shutdown or by GfxDeviceScope), never by an exit handler. Static destruction runs in the
// reverse order of construction, so an owning static would outlive nothing in particular: the
// registries and caches a device releases into may already be gone. A device still set when the
// process exits is left to the process's end, with its context.
GfxDevice* gGfxDevice = nullptr;

// Orders descriptors by their bytes, so that byte-identical descriptors share one object.
template <class T> struct ByteLess
{
    // Compares the whole object representation, padding included. Descriptors with equal fields
    // but different padding bytes, or with 0.0 against -0.0, count as different and get separate
    // objects.
    bool operator()(const T& a, const T& b) const { return std::memcmp(&a, &b, sizeof(T)) < 0; }
};

// Finds or makes the one state object of a descriptor. The map owns it and the returned pointer is
// borrowed. Because equal bytes give the same pointer, the Update methods below can detect a
// repeated state by comparing pointers instead of contents.
template <class Descriptor, class State>
State* Intern(std::map<Descriptor, std::unique_ptr<State>, ByteLess<Descriptor>>& map, const Descriptor& descriptor)
{
    // operator[] adds an empty pointer for a new descriptor, which the test below then fills. The
    // state lives on the heap, so its address stays the same as the map grows.
    std::unique_ptr<State>& entry = map[descriptor];
    if (!entry)
    {
        entry = std::make_unique<State>();
        entry->sourceState = descriptor;
    }
    return entry.get();
}

// Clamps to 0-1 and truncates rather than rounds: 0.5 becomes 127, 1.0 becomes 255.
uint8_t ImmediateColorByte(float value)
{
    const float clamped = value >= 0.0F ? (value <= 1.0F ? value : 1.0F) : 0.0F; // NaN becomes 0
    return static_cast<uint8_t>(clamped * 255.0F);
}
} // namespace

bool gRenderLoopPropertiesUnchanged = false;

// The interned state objects, one map for each descriptor type. They live as long as the device,
// so callers may keep the pointers that the Create methods return until the device is destroyed.
struct GfxDevice::StateObjectMaps
{
    std::map<BlendDescriptor, std::unique_ptr<DeviceBlendState>, ByteLess<BlendDescriptor>> blend;
    std::map<DepthDescriptor, std::unique_ptr<DeviceDepthState>, ByteLess<DepthDescriptor>> depth;
    std::map<StencilDescriptor, std::unique_ptr<DeviceStencilState>, ByteLess<StencilDescriptor>> stencil;
    std::map<RasterDescriptor, std::unique_ptr<DeviceRasterState>, ByteLess<RasterDescriptor>> raster;
};

// Builds the index list for immediate quads once, as two triangles for each quad, then puts the
// caches into their unknown state so that the first set calls are not taken for repeats.
GfxDevice::GfxDevice(int renderer) : m_Renderer(renderer), m_StateObjects(std::make_unique<StateObjectMaps>())
{
    m_ImmediateQuadIndices.reserve(kImmediateQuadCount * 6);
    for (int quad = 0; quad < kImmediateQuadCount; quad++)
    {
        // Quad 1 has the vertices 4 to 7 and gets the indices 5, 6, 4 and 6, 7, 4. Both triangles
        // keep the quad's winding and end on its first vertex. Indices are 16 bits, so the quad
        // count must not go above 16384.
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        const uint16_t indices[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                     static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
        m_ImmediateQuadIndices.insert(m_ImmediateQuadIndices.end(), indices, indices + 6);
    }
    ResetCachedState();
}

// Defined here and not in the header, because destroying the unique_ptr to StateObjectMaps needs
// the complete type.
GfxDevice::~GfxDevice() = default;

// Puts the caches at values that stand for "not known". The active render surfaces, the interned
// state objects and the immediate vertices are not touched, so the device still knows its target
// afterwards.
void GfxDevice::ResetCachedState()
{
    // The current state objects are forgotten too: after something outside the device touched GL, a
    // set call with the object that was current must reach the device again.
    m_CurrentBlendState = nullptr;
    m_CurrentDepthState = nullptr;
    m_CurrentStencilState = nullptr;
    m_CurrentRasterState = nullptr;
    m_CurrentAlphaRef = -1.0F;
    m_CurrentStencilRef = -1;
    m_ColorWriteMask = -1;
    // The matrices are lost as well, so a caller must set view, projection and world again after
    // an invalidation.
    m_WorldMatrix.SetIdentity();
    m_ViewMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    // Fog ends disabled.
    m_Fog.mode = kFogDisabled;
    m_Fog.color = ColorRGBAf(-1.0F, -1.0F, -1.0F, -1.0F);
    m_Fog.start = m_Fog.end = -1.0F;
    m_Fog.density = 0.0F;
    std::fill(m_Viewport, m_Viewport + 4, 0);
    std::fill(m_ScissorRect, m_ScissorRect + 4, 0);
    m_ScissorEnabled = -1;
    for (TextureUnitState& unit : m_TextureUnits)
        unit = TextureUnitState();
    // The masks are derived from the texture units, so they are cleared together with them.
    m_PositionTexGenMask = m_NormalTexGenMask = 0;
    m_CurrentCombiners = nullptr;
    m_CurrentProgram = nullptr;
}

void GfxDevice::InvalidateState()
{
    ResetCachedState();
}

// Applies the clear's side effects to the cached state and returns the flags that are left to
// clear. The clear changes write masks behind the current state objects' backs, so those objects
// are forgotten and the next set call sends them again, even if it passes the same object.
uint32_t GfxDevice::ApplyClearRules(uint32_t clearFlags)
{
    // A depth-format colour surface has no colour to clear. This test comes first so that the
    // dropped flag does not open the colour mask below.
    if ((clearFlags & kGfxClearColor) && m_ActiveColorSurface && IsDepthRenderTextureFormat(m_ActiveColorSurface->format))
        clearFlags &= ~static_cast<uint32_t>(kGfxClearColor);
    if ((clearFlags & kGfxClearColor) && m_ColorWriteMask != 15)
    {
        m_ColorWriteMask = 15;
        m_CurrentBlendState = nullptr;
    }
    // Clearing depth needs depth writes on, which may contradict the current depth state.
    if (clearFlags & kGfxClearDepth)
        m_CurrentDepthState = nullptr;
    return clearFlags;
}

// Does the bookkeeping and no drawing; the clear values are ignored here.
void GfxDevice::Clear(uint32_t clearFlags, const float[4], float, int)
{
    ApplyClearRules(clearFlags);
}

DeviceBlendState* GfxDevice::CreateBlendState(const BlendDescriptor& state)
{
    return Intern(m_StateObjects->blend, state);
}

DeviceDepthState* GfxDevice::CreateDepthState(const DepthDescriptor& state)
{
    return Intern(m_StateObjects->depth, state);
}

DeviceStencilState* GfxDevice::CreateStencilState(const StencilDescriptor& state)
{
    return Intern(m_StateObjects->stencil, state);
}

DeviceRasterState* GfxDevice::CreateRasterState(const RasterDescriptor& state)
{
    return Intern(m_StateObjects->raster, state);
}

// Returns true when the state or the alpha reference differs from the current one, which tells a
// device that it has something to send. The reference is compared too, since one blend object can
// be used with several references.
bool GfxDevice::UpdateBlendState(const DeviceBlendState* state, float alphaRef)
{
    if (state == m_CurrentBlendState && alphaRef == m_CurrentAlphaRef)
        return false;
    m_CurrentBlendState = state;
    m_CurrentAlphaRef = alphaRef;
    // A null state leaves the colour mask as it was. On a depth-format target the mask is 0
    // whatever the state asks for, which is why SetRenderTarget forgets the blend state: the same
    // object can give another mask on another target.
    if (state)
    {
        const bool depthTarget = m_ActiveColorSurface && IsDepthRenderTextureFormat(m_ActiveColorSurface->format);
        m_ColorWriteMask = depthTarget ? 0 : static_cast<int>(state->sourceState.renderTargetWriteMask);
    }
    return true;
}

bool GfxDevice::UpdateDepthState(const DeviceDepthState* state)
{
    if (state == m_CurrentDepthState)
        return false;
    m_CurrentDepthState = state;
    return true;
}

// The reference value is part of the comparison, so the same object with a new reference counts as
// a change.
bool GfxDevice::UpdateStencilState(const DeviceStencilState* state, int stencilRef)
{
    if (state == m_CurrentStencilState && stencilRef == m_CurrentStencilRef)
        return false;
    m_CurrentStencilState = state;
    m_CurrentStencilRef = stencilRef;
    return true;
}

void GfxDevice::SetBlendState(const DeviceBlendState* state, float alphaRef)
{
    UpdateBlendState(state, alphaRef);
}

// Stores the pointer without a comparison, unlike the blend, depth and stencil setters.
void GfxDevice::SetRasterState(const DeviceRasterState* state)
{
    m_CurrentRasterState = state;
}

void GfxDevice::SetDepthState(const DeviceDepthState* state)
{
    UpdateDepthState(state);
}

void GfxDevice::SetStencilState(const DeviceStencilState* state, int stencilRef)
{
    UpdateStencilState(state, stencilRef);
}

void GfxDevice::SetWorldMatrix(const Matrix4x4f& matrix)
{
    m_WorldMatrix = matrix;
}

// Resets the world matrix, so the view has to be set before the world matrix of an object; in the
// other order the object's matrix is lost.
void GfxDevice::SetViewMatrix(const Matrix4x4f& matrix)
{
    m_ViewMatrix = matrix;
    m_WorldMatrix.SetIdentity();
}

void GfxDevice::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
}

// Multiplied anew at each call from the stored view and world matrices, so it reflects the latest
// set calls.
void GfxDevice::GetModelViewMatrix(Matrix4x4f& out) const
{
    MultiplyMatrices4x4(&m_ViewMatrix, &m_WorldMatrix, &out);
}

void GfxDevice::SetViewport(int x, int y, int width, int height)
{
    m_Viewport[0] = x;
    m_Viewport[1] = y;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

void GfxDevice::GetViewport(int out[4]) const
{
    std::copy(m_Viewport, m_Viewport + 4, out);
}

// Setting a rectangle also enables the scissor; DisableScissor turns it off but keeps the
// rectangle, which GetScissorRect still returns.
void GfxDevice::SetScissorRect(int x, int y, int width, int height)
{
    m_ScissorEnabled = 1;
    m_ScissorRect[0] = x;
    m_ScissorRect[1] = y;
    m_ScissorRect[2] = width;
    m_ScissorRect[3] = height;
}

void GfxDevice::DisableScissor()
{
    if (m_ScissorEnabled != 0)
        m_ScissorEnabled = 0;
}

void GfxDevice::GetScissorRect(int out[4]) const
{
    std::copy(m_ScissorRect, m_ScissorRect + 4, out);
}

// Returns null when the stages do not fit. With a limit of 8 attributes, 4 stages pass (4 + 3 = 7)
// and 5 are refused (5 + 3 = 8).
TextureCombiners* GfxDevice::CreateTextureCombiners(int count, const Lumenform::TextureStage* stages,
                                                    const Lumenform::PropertySheet*)
{
    // Every stage takes a vertex attribute beside position, colour and normal.
    if (count < 0 || count + 3 >= GetGraphicsCaps().gles20.maxAttributes)
        return nullptr;
    auto combiners = std::make_unique<TextureCombiners>();
    combiners->count = count;
    // The pointer is stored and the stages are not copied, so the array must outlive the
    // combiners.
    combiners->stages = stages;
    return combiners.release(); // owned by the caller until DeleteTextureCombiners
}

// Forgets the combiners if they are current before freeing them, so that the device keeps no
// dangling pointer, and sets the caller's pointer to null. A null argument is harmless.
void GfxDevice::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    if (combiners == m_CurrentCombiners)
        m_CurrentCombiners = nullptr;
    std::unique_ptr<TextureCombiners> owned(combiners);
    combiners = nullptr;
}

void GfxDevice::SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet*)
{
    m_CurrentCombiners = combiners;
}

// Records a texture on a unit and returns true when a device has to bind it. A repeated bind is
// counted as skipped and returns false; an out-of-range unit is asserted and also returns false.
bool GfxDevice::UpdateTextureUnit(int unit, TextureID texture, int dimension)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
    {
        AssertString("Texture unit out of range");
        return false;
    }
    TextureUnitState& state = m_TextureUnits[unit];
    if (state.bound && state.texture == texture)
    {
        m_Stats.skipped.counters[kStatTextureBinds]++;
        return false;
    }
    state.texture = texture;
    state.dimension = dimension;
    state.bound = true;
    // A unit whose texgen was never set gets "none" at its first bind; a mode set earlier by
    // SetTextureTransform is kept.
    if (state.texGen == -1)
        state.texGen = kTexGenNone;
    m_Stats.changes.counters[kStatTextureBinds]++;
    // The masks count bound units alone, so a first bind can switch on a texgen mode that was set
    // before it.
    RefreshTexGenMasks(unit);
    return true;
}

void GfxDevice::SetTexture(int unit, TextureID texture, int dimension)
{
    UpdateTextureUnit(unit, texture, dimension);
}

// Binds the texture to unit 0 as a side effect, replacing what was recorded there; the sampling
// parameters are ignored here.
void GfxDevice::SetTextureParams(TextureID texture, int dimension, int, const TextureSamplingParams&)
{
    SetTexture(0, texture, dimension);
}

void GfxDevice::SetTextureBias(int unit, float bias)
{
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
        m_TextureUnits[unit].bias = bias;
}

// May be called before a texture is bound: the mode is kept and enters the masks at the bind. With
// the identity flag set, the matrix argument is ignored.
void GfxDevice::SetTextureTransform(int unit, int, int texGen, bool identity, const Matrix4x4f& matrix)
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits)
        return;
    TextureUnitState& state = m_TextureUnits[unit];
    state.texGen = texGen;
    state.identityMatrix = identity;
    state.matrix = identity ? Matrix4x4f::identity : matrix;
    RefreshTexGenMasks(unit);
}

// Recomputes one unit's bit in both masks from its current state, setting or clearing it and
// leaving the other units alone. It must run after each change of a unit's texgen or bound flag.
// Unit 2, for example, owns bit 4. The unit is not checked here, so callers pass one that is in
// range.
void GfxDevice::RefreshTexGenMasks(int unit)
{
    const TextureUnitState& state = m_TextureUnits[unit];
    const uint32_t bit = 1u << unit;
    const bool needsPosition = state.bound && (state.texGen == kTexGenObject || state.texGen == kTexGenEyeLinear);
    // The fixed-function 1.x device feeds normals only to sphere maps; it cannot do the cube modes.
    const bool cubeModes = m_Renderer != kGfxRendererOpenGLES &&
                           (state.texGen == kTexGenCubeReflect || state.texGen == kTexGenCubeNormal);
    const bool needsNormal = state.bound && (state.texGen == kTexGenSphereMap || cubeModes);
    m_PositionTexGenMask = needsPosition ? (m_PositionTexGenMask | bit) : (m_PositionTexGenMask & ~bit);
    m_NormalTexGenMask = needsNormal ? (m_NormalTexGenMask | bit) : (m_NormalTexGenMask & ~bit);
}

// Returns 0 both for an unbound unit and for a unit out of range.
TextureID GfxDevice::GetBoundTexture(int unit) const
{
    if (unit < 0 || unit >= kMaxSupportedTextureUnits || !m_TextureUnits[unit].bound)
        return 0;
    return m_TextureUnits[unit].texture;
}

// Keeps at most one program, the vertex one, and null stands for fixed function. The 1.x renderer
// reports an error if given a shader and still ends with no program.
void GfxDevice::SetShaders(GpuProgram* vertex, GpuProgram* fragment, const Lumenform::PropertySheet*)
{
    if (m_Renderer == kGfxRendererOpenGLES)
    {
        if (vertex || fragment)
            ErrorString("Shaders are not supported by OpenGLES!");
        m_CurrentProgram = nullptr;
        return;
    }
    // Only an OpenGL ES GLSL program is kept; the fragment program is part of it.
    m_CurrentProgram = vertex && vertex->GetProgramKind() == kGpuProgramGLSL ? vertex : nullptr;
}

void GfxDevice::GpuProgramDeleted(GpuProgram* program)
{
    // A program that is still bound when it goes away must not be applied at the next draw.
    if (program == m_CurrentProgram)
        m_CurrentProgram = nullptr;
}

// Leaves the fog colour, start and end as they were; the mode and density are what change.
void GfxDevice::DisableFog()
{
    if (m_Fog.mode == kFogDisabled)
        return;
    m_Fog.mode = kFogDisabled;
    m_Fog.density = 0.0F;
}

void GfxDevice::DeleteVBO(VBO* vbo)
{
    std::unique_ptr<VBO> owned(vbo); // the caller hands back what CreateVBO gave it
}

// Makes no surface: the caller gets null and a memory size of 0, so nothing is added to its
// accounting.
RenderSurface* GfxDevice::CreateRenderColorSurface(TextureID, int, int, int, bool, bool, bool, int& outMemoryBytes)
{
    outMemoryBytes = 0;
    return nullptr;
}

RenderSurface* GfxDevice::CreateRenderDepthSurface(TextureID, int, int, int, bool, bool, int& outMemoryBytes)
{
    outMemoryBytes = 0;
    return nullptr;
}

// Takes ownership of a new surface, adds its bytes to the statistics and returns a borrowed
// pointer. The same byte count should be passed to DestroyRenderSurface, or the total drifts. A
// null surface is returned as null and not counted.
RenderSurface* GfxDevice::AdoptRenderSurface(std::unique_ptr<RenderSurface> surface, int memoryBytes)
{
    if (!surface)
        return nullptr;
    m_Stats.renderTextureBytes += memoryBytes;
    m_RenderSurfaces.push_back(std::move(surface));
    return m_RenderSurfaces.back().get();
}

// Releases a surface in a fixed order: leave it as the render target, free it, null the caller's
// pointer, then forget the cached state. After this call the matrices and the other cached states
// have to be set again.
void GfxDevice::DestroyRenderSurface(RenderSurface*& surface, int memoryBytes)
{
    if (!surface)
        return;
    if (surface == m_ActiveColorSurface || surface == m_ActiveDepthSurface)
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        // Runs while the surface still exists, so that the active pointers never refer to freed
        // memory.
        SetRenderTarget(nullptr, nullptr, -1);
    }
    auto owned = std::find_if(m_RenderSurfaces.begin(), m_RenderSurfaces.end(),
                              [&](const std::unique_ptr<RenderSurface>& s) { return s.get() == surface; });
    if (owned != m_RenderSurfaces.end())
        m_RenderSurfaces.erase(owned);
    else
        AssertString("DestroyRenderSurface: the surface was not made by this device");
    surface = nullptr;
    m_Stats.renderTextureBytes -= memoryBytes;
    InvalidateState();
}

// Records the target and returns whether the colour surface, depth surface or cube face differs
// from before. Null for both surfaces stands for the main context. A repeated target leaves the
// blend state and the statistics alone.
bool GfxDevice::SetRenderTarget(RenderSurface* color, RenderSurface* depth, int cubeFace)
{
    const bool changed = color != m_ActiveColorSurface || depth != m_ActiveDepthSurface || cubeFace != m_ActiveCubeFace;
    m_ActiveColorSurface = color;
    m_ActiveDepthSurface = depth;
    m_ActiveCubeFace = cubeFace;
    if (changed)
    {
        // The colour write mask depends on the target's format, so the next SetBlendState must
        // compute it again.
        m_CurrentBlendState = nullptr;
        m_Stats.changes.counters[kStatRenderTargetChanges]++;
    }
    return changed;
}

bool GfxDevice::SetRenderTargetFace(RenderSurface* color, RenderSurface* depth, int cubeFace, int)
{
    return SetRenderTarget(color, depth, cubeFace);
}

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height, int, int) const
{
    const int limit = GetGraphicsCaps().maxRenderTextureSize;
    return width <= limit && height <= limit;
}

// fetch_add returns the value before the addition, so adding 1 gives the new value. Because the
// step is atomic, threads that call at the same time get different IDs.
TextureID GfxDevice::CreateTextureID()
{
    return m_TextureIDCounter.fetch_add(1, std::memory_order_seq_cst) + 1;
}

void GfxDevice::UploadTexture2D(TextureID, int, const uint8_t*, int, int, TextureFormat, int, uint8_t, int, int)
{
}

void GfxDevice::UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, TextureFormat)
{
}

void GfxDevice::UploadTextureCube(TextureID, const uint8_t*, int, int, TextureFormat, int)
{
    if (m_Renderer == kGfxRendererOpenGLES)
        ErrorString("Cube textures are not supported by OpenGLES!");
}

void GfxDevice::UploadTexture3D(TextureID, const uint8_t*, int, int, int, TextureFormat, int, uint8_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

// Goes through every unit, since one texture can be bound to several. Each matching unit is reset,
// so a later bind of that ID is not skipped as a repeat, and its texgen bits are recomputed.
void GfxDevice::DeleteTexture(TextureID texture)
{
    for (int unit = 0; unit < kMaxSupportedTextureUnits; unit++)
    {
        if (m_TextureUnits[unit].texture != texture)
            continue;
        m_TextureUnits[unit] = TextureUnitState();
        RefreshTexGenMasks(unit);
    }
}

void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    // A full buffer is drawn at a primitive boundary first. A strip goes on in the next batch from the
    // last two vertices drawn, so that no triangle is lost across the split. The split falls at a
    // multiple of 4 vertices, so the carried pair starts an even triangle and keeps its winding.
    const int count = static_cast<int>(m_ImmediateVertices.size());
    // Lines use 4 as well, which is a whole number of pairs. If the flush limit is not a multiple
    // of the boundary, the buffer grows a little past it: a limit of 256 would flush triangles at
    // 258.
    const int boundary = m_ImmediateMode == kPrimitiveTriangles ? 3 : 4;
    if (count >= kImmediateFlushVertexCount && count % boundary == 0)
    {
        const int mode = m_ImmediateMode;
        const bool carry = mode == kPrimitiveTriangleStrip;
        ImmediateModeVertex carried[2];
        // Copied out first, because ImmediateEnd empties the buffer. With the pair put back, the
        // next vertex completes a triangle at once.
        if (carry)
        {
            carried[0] = m_ImmediateVertices[count - 2];
            carried[1] = m_ImmediateVertices[count - 1];
        }
        ImmediateEnd();
        ImmediateBegin(mode);
        if (carry)
            m_ImmediateVertices.insert(m_ImmediateVertices.end(), carried, carried + 2);
    }
    // The vertex takes the current normal, colour and texture coordinates, so these must be set
    // before the position. They stay in force for later vertices, also across a flush and the next
    // ImmediateBegin.
    m_ImmediateCurrent.vertex.Set(x, y, z);
    m_ImmediateVertices.push_back(m_ImmediateCurrent);
}

void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    m_ImmediateCurrent.normal.Set(x, y, z);
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    m_ImmediateCurrent.color = ColorRGBA32(ImmediateColorByte(r), ImmediateColorByte(g), ImmediateColorByte(b),
                                           ImmediateColorByte(a));
}

void GfxDevice::ImmediateTexCoordAll(float u, float v)
{
    for (Vector2f& texCoord : m_ImmediateCurrent.texCoords)
        texCoord.Set(u, v);
}

void GfxDevice::ImmediateTexCoord(int unit, float u, float v)
{
    if (unit < 0 || unit >= kMaxTexCoordUnits)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_ImmediateCurrent.texCoords[unit].Set(u, v);
}

// Drops vertices left over from a begin without an end; the current attributes are kept.
void GfxDevice::ImmediateBegin(int primitive)
{
    m_ImmediateMode = primitive;
    m_ImmediateVertices.clear();
}

// Does nothing for an empty buffer, so no draw is counted. Otherwise the state is prepared before
// the draw is recorded, since recording clears the vertices.
void GfxDevice::ImmediateEnd()
{
    const int count = static_cast<int>(m_ImmediateVertices.size());
    if (count == 0)
        return;
    BeforeDrawCall(true);
    RecordImmediateDraw();
}

// Turns the vertex count into statistics and empties the buffer, so the vertices must have been
// used before this call. Eight quad vertices count as 4 triangles, a strip of 8 as 6, and a strip
// of fewer than 3 as none.
void GfxDevice::RecordImmediateDraw()
{
    const int count = static_cast<int>(m_ImmediateVertices.size());
    int triangles = 0;
    switch (m_ImmediateMode)
    {
    case kPrimitiveTriangles:
        triangles = count / 3;
        break;
    case kPrimitiveTriangleStrip:
        triangles = std::max(count - 2, 0);
        break;
    case kPrimitiveQuads:
        triangles = count / 2;
        break;
    default: // lines
        // Lines have no triangles, so each pair of vertices is counted as one.
        triangles = count / 2;
        break;
    }
    // One draw with its triangles and vertices; immediate draws are not timed and count no primitives.
    m_Stats.drawCalls++;
    m_Stats.triangles += triangles;
    m_Stats.vertices += count;
    m_ImmediateVertices.clear();
}

bool GfxDevice::ReadbackImage(ImageReference&, int, int, int, int, int, int)
{
    return false;
}

void GfxDevice::GrabIntoRenderTexture(RenderSurface*, RenderSurface*, int, int, int, int)
{
}

void GfxDevice::BeforeDrawCall(bool)
{
}

// An active shader makes the answer false whatever the mask holds. The range check comes before
// the shift, which would be undefined for a negative or too large unit.
bool GfxDevice::IsPositionRequiredForTexGenUnit(int unit) const
{
    return unit >= 0 && unit < kMaxSupportedTextureUnits && !IsShaderActive() && (m_PositionTexGenMask & (1u << unit));
}

bool GfxDevice::IsNormalRequiredForTexGenUnit(int unit) const
{
    return unit >= 0 && unit < kMaxSupportedTextureUnits && !IsShaderActive() && (m_NormalTexGenMask & (1u << unit));
}

bool GfxDevice::IsPositionRequiredForTexGen() const
{
    return m_PositionTexGenMask != 0 && !IsShaderActive();
}

bool GfxDevice::IsNormalRequiredForTexGen() const
{
    return m_NormalTexGenMask != 0 && !IsShaderActive();
}

// Invalidates last, because recreating buffers and textures can change what is bound and the
// caches would no longer match.
void GfxDevice::ReloadResources()
{
    RecreateAllVertexBuffers();
    ReloadGraphicsResources(kGfxReloadRenderTextures | kGfxReloadShaders | kGfxReloadTextures);
    InvalidateState();
}

// The device must exist; code that may run without one uses GetGfxDevicePtr and tests for null.
GfxDevice& GetGfxDevice()
{
    AssertIf(!gGfxDevice);
    return *gGfxDevice;
}

GfxDevice* GetGfxDevicePtr()
{
    return gGfxDevice;
}

// Takes ownership, and the old device is destroyed when this function returns. Code that its
// destructor runs therefore sees the new device as the global one. Passing null leaves no device.
void SetGfxDevice(std::unique_ptr<GfxDevice> device)
{
    // As an owning pointer's assignment: the new device is global before the old one goes.
    std::unique_ptr<GfxDevice> previous(gGfxDevice);
    gGfxDevice = device.release();
}

// The global is cleared before the destructor runs, at the end of the scope. Code that runs during
// destruction gets null from GetGfxDevicePtr and must not call GetGfxDevice. Without a device this
// does nothing.
void DestroyGfxDevice()
{
    std::unique_ptr<GfxDevice> previous(gGfxDevice);
    gGfxDevice = nullptr;
}

GfxDeviceScope::~GfxDeviceScope()
{
    DestroyGfxDevice();
}

// Converts a projection from the OpenGL depth range, -w to w, to the range 0 to w. An OpenGL-style
// device gets the matrix unchanged, and the Y flip is then ignored too.
Matrix4x4f AdjustProjectionForDevice(const Matrix4x4f& matrix, bool openGLStyle, bool invertY)
{
    if (openGLStyle)
        return matrix;
    Matrix4x4f out = matrix;
    if (invertY)
        for (int column = 0; column < 4; column++)
            out.Get(1, column) = -out.Get(1, column);
    // New z row = half the z row plus half the w row. With w = 1 a depth of -1 becomes 0, 0
    // becomes 0.5 and 1 stays 1.
    for (int column = 0; column < 4; column++)
        out.Get(2, column) = 0.5F * out.Get(2, column) + 0.5F * out.Get(3, column);
    return out;
}

// A function-local static is built at the first call, so a subsystem can register its reloader
// during static initialisation, whatever the order of the files.
GraphicsResourceReloaders& GetGraphicsResourceReloaders()
{
    static GraphicsResourceReloaders reloaders;
    return reloaders;
}

// Runs the chosen reloaders in a fixed order: textures, shaders, then render textures, which are
// released rather than reloaded. A reloader that was not registered is skipped.
void ReloadGraphicsResources(int flags)
{
    const GraphicsResourceReloaders& reloaders = GetGraphicsResourceReloaders();
    if ((flags & kGfxReloadTextures) && reloaders.reloadTextures)
        reloaders.reloadTextures();
    if ((flags & kGfxReloadShaders) && reloaders.reloadShaders)
        reloaders.reloadShaders();
    if ((flags & kGfxReloadRenderTextures) && reloaders.releaseRenderTextures)
        reloaders.releaseRenderTextures();
}
