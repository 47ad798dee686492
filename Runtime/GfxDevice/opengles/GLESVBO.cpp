// The OpenGL ES 1.x static vertex buffer.
#include "Runtime/GfxDevice/opengles/GLESVBO.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/GLESVertexArrays.h"
#include "Runtime/Utilities/LogAssert.h"

#include <new>

// Keeps a mesh's vertices interleaved in a CPU copy and draws them from a GL buffer filled from
// it, or from the copy itself when there is no buffer. UploadVertices settles the channel mask,
// offsets and stride that later draws and accesses share. Both public draws meet in Draw, which
// sets client arrays or binds a cached array object. Those objects record the buffer and the
// layout, so they are dropped whenever either is replaced. A vertex read or write starts with its
// Begin call and is closed by EndVertexAccess.
GLESVBO::GLESVBO() = default;

GLESVBO::~GLESVBO()
{
    // Virtual dispatch inside a destructor stops at this class, so this class's version runs.
    ReleaseGLBuffers();
}

void GLESVBO::UploadVertices(const MeshBufferData& data)
{
    const int size = GetVertexDataSize(data);
    // Rejected before any member changes, so the previous vertices stay drawable.
    if (data.vertexCount < 0 || size < 0)
    {
        ErrorString("Vertex buffer upload with a negative vertex count");
        return;
    }
    if (size != m_VertexDataSize)
    {
        // The swap frees the old block before the new one is allocated, so both never take memory
        // at once. An upload of the same size skips this and reuses the block.
        std::vector<uint8_t>().swap(m_Copy);
        // Stays 0 until the resize succeeds, so the size never claims bytes the copy does not
        // have.
        m_VertexDataSize = 0;
        try
        {
            m_Copy.resize(static_cast<size_t>(size));
        }
        catch (const std::bad_alloc&)
        {
            ErrorString("Out of memory for a vertex buffer");
            return;
        }
        m_VertexDataSize = size;
    }
    m_ChannelMask = GetChannelMask(data);
    GetInterleavedChannelOffsets(m_ChannelMask, m_ChannelOffsets);
    m_VertexStride = GetVertexStrideForChannels(m_ChannelMask);
    if (size > 0)
    {
        // The call gets a record of its own, so the caller's const record keeps its fields.
        MeshBufferData interleaved = data;
        CopyVertexChannelsInterleaved(interleaved, m_Copy.data());
    }
    std::copy(std::begin(data.channelFormats), std::end(data.channelFormats), std::begin(m_Channels.channelFormats));
    m_Channels.vertexCount = data.vertexCount;

    // A streaming buffer draws from the copy itself.
    if (m_UsageMode != kVBOUsageStream)
    {
        const GLESCalls& gl = GetGLESCalls();
        if (gl.loaded && !m_VertexBuffer)
            gl.genBuffers(1, &m_VertexBuffer);
        if (m_VertexBuffer)
            UploadCopy(true);
    }
    DeleteVertexArrays();
}

// Needs a non-zero buffer name, which each caller checks. A name is only generated once the calls
// are loaded, so they are not tested again here. The buffer stays bound afterwards.
void GLESVBO::UploadCopy(bool counted)
{
    const GLESCalls& gl = GetGLESCalls();
    gl.bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    gl.bufferData(GL_ARRAY_BUFFER, m_VertexDataSize, m_Copy.data(), GL_STATIC_DRAW);
    GfxDevice* device = GetGfxDevicePtr();
    if (counted && device)
        device->GetFrameStats().AddVertexBufferUpload(m_VertexDataSize);
}

void GLESVBO::UploadIndices(const MeshBufferData& data)
{
    // Only the address is kept: the mesh's index memory must stay in place for as long as
    // DrawIndexedRange may use it.
    m_Channels.indices = data.indices;
    m_Channels.indexSize = data.indexSize;
    m_Channels.indexCount = data.indexCount;
}

void GLESVBO::DrawIndexedRange(const ShaderChannelBinding& channels, uint32_t firstIndexByte, uint32_t indexCount,
                               bool strip, uint32_t triangleCount, uint32_t, uint32_t vertexCount,
                               uint32_t missingSources)
{
    if (!m_Channels.indices)
        return;
    // The start is in bytes, not indices: with 16-bit indices, a range starting at index 6 passes
    // 12.
    Draw(channels, static_cast<const uint8_t*>(m_Channels.indices) + firstIndexByte, indexCount, strip, triangleCount,
         vertexCount, missingSources);
}

void GLESVBO::DrawWithIndices(const ShaderChannelBinding& channels, const uint16_t* indices, uint32_t indexCount,
                              bool strip, uint32_t triangleCount, uint32_t, uint32_t, uint32_t vertexCount,
                              uint32_t missingSources)
{
    Draw(channels, indices, indexCount, strip, triangleCount, vertexCount, missingSources);
}

void GLESVBO::Draw(const ShaderChannelBinding& channels, const void* indices, uint32_t indexCount, bool strip,
                   uint32_t triangleCount, uint32_t vertexCount, uint32_t missingSources)
{
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.loaded)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    const VertexInputs inputs = PlanVertexInputs(channels, m_ChannelMask, missingSources);
    // With a GL buffer the arrays read offsets into it; without one, the copy's own memory.
    const void* pointers[kShaderChannelCount] = {};
    // An offset travels as a pointer value: a channel 12 bytes into the vertex gets the pointer
    // 12, which GL adds to the start of the bound buffer.
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (m_ChannelMask & (1u << channel))
            pointers[channel] = m_VertexBuffer ? reinterpret_cast<const void*>(uintptr_t{m_ChannelOffsets[channel]})
                                               : m_Copy.data() + m_ChannelOffsets[channel];

    const bool texGen = device && (device->IsPositionRequiredForTexGen() || device->IsNormalRequiredForTexGen());
    // Array objects are cached by input mask alone, so the mask must also settle which channel
    // each input reads. Generated texture coordinates can make a unit read positions or normals
    // under the same mask, so those draws take the client-array path.
    bool useVertexArray = GetGraphicsCaps().gles.hasVertexArrayObject && gl.hasVertexArrayCalls && m_VertexBuffer &&
                          channels.IsDirectlyWired() && !texGen;
    // A directly wired binding is described by its inputs alone.
    if (useVertexArray)
        useVertexArray = m_VertexArrays.Bind(gl, inputs.mask, [&] {
            // The pointer calls capture whichever buffer is bound when they run, so the bind comes
            // first.
            gl.bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
            // A new array object has every array disabled, so its set-up starts from 0 and leaves
            // the shared record of enabled arrays alone.
            uint32_t enabledInObject = 0;
            SetupGLESVertexArrays(inputs, pointers, m_VertexStride, enabledInObject);
        });
    // Also the fallback when the cache reports that it bound no object.
    if (!useVertexArray)
    {
        // Name 0 unbinds, and GL then reads the pointers as addresses in the copy.
        gl.bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
        SetupGLESVertexArrays(inputs, pointers, m_VertexStride, GetGLESEnabledArrays());
    }
    if (device)
        device->BeforeDrawCall(false);
    // Measures the time spent inside the GL call on the CPU, not the drawing on the GPU.
    const int64_t start = GetGfxDrawTicks();
    gl.drawElements(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                    indices);
    const int64_t ticks = GetGfxDrawTicks() - start;
    if (device)
        device->GetFrameStats().AddDrawCall(static_cast<int>(triangleCount), static_cast<int>(vertexCount), ticks,
                                            static_cast<int>(indexCount), strip);
    // The arrays enabled outside any object are as they were before the object was bound.
    if (useVertexArray)
        gl.bindVertexArray(0);
}

void GLESVBO::ReleaseGLBuffers()
{
    if (m_VertexBuffer)
    {
        const GLESCalls& gl = GetGLESCalls();
        if (gl.loaded)
            gl.deleteBuffers(1, &m_VertexBuffer);
        // Cleared even when the GL calls are unavailable. The CPU copy stays, so RecreateGLBuffers
        // can refill a new buffer from it.
        m_VertexBuffer = 0;
    }
    DeleteVertexArrays();
}

void GLESVBO::RecreateGLBuffers()
{
    if (m_UsageMode == kVBOUsageStream || m_VertexDataSize <= 0)
        return;
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.loaded)
        return;
    // Overwrites the stored name without deleting it, so the old buffer must already be released
    // or gone with its context.
    gl.genBuffers(1, &m_VertexBuffer);
    if (m_VertexBuffer)
        UploadCopy(true);
    DeleteVertexArrays();
}

void GLESVBO::DeleteVertexArrays()
{
    if (m_VertexArrays.IsEmpty())
        return;
    const std::vector<unsigned> names = m_VertexArrays.TakeAll();
    const GLESCalls& gl = GetGLESCalls();
    if (gl.hasVertexArrayCalls)
        gl.deleteVertexArrays(static_cast<GLsizei>(names.size()), names.data());
}

MeshBufferData GLESVBO::GetRecordInCopy() const
{
    MeshBufferData record = m_Channels;
    // The record's channel pointers are writable because BeginVertexWrite hands them out for
    // editing the copy.
    uint8_t* copy = const_cast<uint8_t*>(m_Copy.data());
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        record.channelData[channel] =
            (m_ChannelMask & (1u << channel)) && copy ? copy + m_ChannelOffsets[channel] : nullptr;
    return record;
}

bool GLESVBO::BeginVertexWrite(MeshBufferData& out)
{
    if (m_VertexBuffer)
        GetGLESCalls().bindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // The pointers lead into the CPU copy and hold until an upload of another size reallocates it.
    // Edits reach the GL buffer in EndVertexAccess.
    out = GetRecordInCopy();
    m_AccessOpen = true;
    return true;
}

void GLESVBO::EndVertexAccess()
{
    m_AccessOpen = false;
    // Set by BeginVertexRead, as a read leaves nothing to send. Clearing it here limits it to one
    // access.
    if (m_SkipUpload)
    {
        m_SkipUpload = false;
        return;
    }
    if (m_VertexBuffer)
        UploadCopy(false);
}

bool GLESVBO::NeedsReupload() const
{
    // A streaming buffer draws from the copy, so having no GL buffer is normal for it.
    return !m_VertexBuffer && m_UsageMode != kVBOUsageStream;
}

int GLESVBO::BeginVertexRead(MeshBufferData& out)
{
    out = GetRecordInCopy();
    m_AccessOpen = true;
    m_SkipUpload = true;
    return m_VertexStride;
}

bool GLESVBO::GetIndexInfo(MeshBufferData& out)
{
    // Opens no access, so no closing call is needed. The index pointer is still the mesh's own.
    out = GetRecordInCopy();
    return true;
}
