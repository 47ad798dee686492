// The OpenGL ES 2.0 static vertex buffer.
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles20/GLES20Calls.h"
#include "Runtime/GfxDevice/opengles20/GLES2VertexAttribs.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <new>

namespace
{
void CountVertexUpload(int bytes)
{
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GetFrameStats().AddVertexBufferUpload(bytes);
}
} // namespace

GLES2VBO::GLES2VBO() : m_GLUsage(GL_STATIC_DRAW)
{
}

GLES2VBO::~GLES2VBO()
{
    ReleaseGLBuffers();
}

// Builds an interleaved copy in memory, then sends it to each GL buffer. The copy also serves
// later reads, writes without mapping, and refilling after a lost context.
void GLES2VBO::UploadVertices(const MeshBufferData& data)
{
    m_GLUsage = m_UsageMode == kVBOUsageStream ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const int channelBytes = GetVertexDataSize(data);
    if (data.vertexCount < 0 || channelBytes < 0)
    {
        ErrorString("Vertex buffer upload with a negative vertex count");
        return;
    }
    // The copy starts with kCopyHeaderBytes of zeros, and the vertices follow.
    const int size = channelBytes + kCopyHeaderBytes;
    // Compared before m_VertexDataSize is overwritten below; the answer decides whether the GL
    // storage is allocated anew.
    const bool sizeChanged = size != m_VertexDataSize;
    // Swapping with an empty vector frees the old copy first, so the two never take up memory
    // together. A plain clear would keep the capacity.
    std::vector<uint8_t>().swap(m_Copy);
    try
    {
        m_Copy.assign(static_cast<size_t>(size), 0);
    }
    catch (const std::bad_alloc&)
    {
        ErrorString("Out of memory for a vertex buffer");
        return;
    }
    m_VertexDataSize = size;
    m_ChannelMask = GetChannelMask(data);
    GetInterleavedChannelOffsets(m_ChannelMask, m_ChannelOffsets);
    // The offsets are shifted past the header, so they hold both in the copy and in the GL buffer:
    // a channel at interleaved offset 12 lies at kCopyHeaderBytes + 12.
    for (uint32_t& offset : m_ChannelOffsets)
        offset += kCopyHeaderBytes;
    m_VertexStride = GetVertexStrideForChannels(m_ChannelMask);
    if (channelBytes > 0)
    {
        MeshBufferData interleaved = data;
        CopyVertexChannelsInterleaved(interleaved, m_Copy.data() + kCopyHeaderBytes);
    }
    // GetRecordAt starts from these formats and this count and fills in the channel pointers
    // itself.
    std::copy(std::begin(data.channelFormats), std::end(data.channelFormats), std::begin(m_Channels.channelFormats));
    m_Channels.vertexCount = data.vertexCount;

    UploadCopyToGLBuffers(sizeChanged);
    // Every GL buffer has just received the same data, so drawing can start again from the first.
    m_CurrentBuffer = 0;
    // Mapping gives up the copy, and BeginVertexRead then falls back on this record. It holds the
    // mesh's own pointers, so those arrays must outlive such reads.
    if (GetGraphicsCaps().gles20.hasMapBuffer)
    {
        m_MeshChannels = data;
        m_MeshChannels.vertexCount = data.vertexCount;
    }
    // Cached objects captured the previous offsets and stride.
    EmptyVertexArrayCaches();
}

void GLES2VBO::UploadCopyToGLBuffers(bool sizeChanged)
{
    for (int i = 0; i < GetGLBufferCount(); i++)
    {
        // A new name has no storage yet, so it needs glBufferData even if the size is unchanged.
        // glBufferSubData only refills existing storage.
        const bool made = m_VertexBuffers[i] == 0;
        if (made)
            glGenBuffers(1, &m_VertexBuffers[i]);
        // A name GL could not supply stays 0, and Draw returns early for that buffer.
        if (!m_VertexBuffers[i])
            continue;
        glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffers[i]);
        if (made || sizeChanged)
            glBufferData(GL_ARRAY_BUFFER, m_VertexDataSize, m_Copy.data(), m_GLUsage);
        else
            glBufferSubData(GL_ARRAY_BUFFER, 0, m_VertexDataSize, m_Copy.data());
        CountVertexUpload(m_VertexDataSize);
    }
}

void GLES2VBO::UploadIndices(const MeshBufferData& data)
{
    // Only the pointer is kept, because RecreateGLBuffers sends the indices again from it. The
    // array must stay alive and unmoved until then.
    m_MeshIndices = data.indices;
    m_MeshIndexSize = data.indexSize;
    m_MeshIndexCount = data.indexCount;
    UploadMeshIndices();
}

void GLES2VBO::UploadMeshIndices()
{
    // Two-byte indices, 36 of them, make 72 bytes. A null array or a zero count gives 0, and
    // DrawIndexedRange then draws nothing.
    const int bytes = m_MeshIndices && m_MeshIndexCount > 0 && m_MeshIndexSize > 0 ? m_MeshIndexSize * m_MeshIndexCount : 0;
    if (!m_IndexBuffer)
        glGenBuffers(1, &m_IndexBuffer);
    if (!m_IndexBuffer)
        return;
    // The index buffer binding is part of the bound vertex-array object. Draw unbinds its object
    // after use, so this does not alter a cached one.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes, m_MeshIndices, GL_STATIC_DRAW);
    m_IndexDataSize = bytes;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GetFrameStats().AddIndexBufferUpload(bytes);
}

void GLES2VBO::DrawIndexedRange(const ShaderChannelBinding& channels, uint32_t firstIndexByte, uint32_t indexCount,
                                bool strip, uint32_t triangleCount, uint32_t, uint32_t vertexCount,
                                uint32_t missingSources)
{
    // Without an index buffer the offset would be read as an address.
    if (!m_IndexBuffer || m_IndexDataSize == 0)
        return;
    // With an index buffer bound, GL takes the pointer as a byte offset into it.
    Draw(channels, true, reinterpret_cast<const void*>(uintptr_t{firstIndexByte}), indexCount, strip, triangleCount,
         vertexCount, missingSources);
}

void GLES2VBO::DrawWithIndices(const ShaderChannelBinding& channels, const uint16_t* indices, uint32_t indexCount,
                               bool strip, uint32_t triangleCount, uint32_t, uint32_t, uint32_t vertexCount,
                               uint32_t missingSources)
{
    // No index buffer is bound for this draw, so GL reads the caller's array directly during the
    // call.
    Draw(channels, false, indices, indexCount, strip, triangleCount, vertexCount, missingSources);
}

void GLES2VBO::Draw(const ShaderChannelBinding& channels, bool fromIndexBuffer, const void* indices,
                    uint32_t indexCount, bool strip, uint32_t triangleCount, uint32_t vertexCount,
                    uint32_t missingSources)
{
    const GLuint vertexBuffer = m_VertexBuffers[m_CurrentBuffer];
    // Without a vertex buffer the attribute offsets would be read as addresses.
    if (!vertexBuffer)
        return;
    GfxDevice* device = GetGfxDevicePtr();
    const VertexInputs inputs = PlanVertexInputs(channels, m_ChannelMask, missingSources);
    const void* pointers[kShaderChannelCount] = {};
    // With a vertex buffer bound these pointers are byte offsets; channels the buffer lacks stay
    // null.
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (m_ChannelMask & (1u << channel))
            pointers[channel] = reinterpret_cast<const void*>(uintptr_t{m_ChannelOffsets[channel]});
    // Vertex colors count only if the color input is really fed by the color channel. This is set
    // before BeforeDrawCall, so the draw is prepared with this buffer's value.
    if (auto* es2 = dynamic_cast<GfxDeviceGLES20*>(device))
        es2->SetHasVertexColors((inputs.mask & (1u << kVertexInputColor)) &&
                                inputs.source[kVertexInputColor] == kShaderChannelColor);

    const GLES20Calls& gl = GetGLES20Calls();
    const GLuint indexBuffer = fromIndexBuffer ? m_IndexBuffer : 0;
    const bool texGen = device && (device->IsPositionRequiredForTexGen() || device->IsNormalRequiredForTexGen());
    // Objects are looked up by the input mask alone. Bindings wired otherwise, and texture
    // generation, take the plain path below.
    bool useVertexArray = GetGraphicsCaps().gles20.hasVertexArrayObject && gl.hasVertexArrayCalls &&
                          m_VertexArrayCaching && channels.IsDirectlyWired() && !texGen;
    // A directly wired binding is described by its inputs alone.
    if (useVertexArray)
    {
        // An object remembers its index buffer, so draws from m_IndexBuffer and draws from caller
        // memory need separate caches.
        VertexArrayCache& cache = fromIndexBuffer ? m_IndexedVertexArrays : m_CallerIndexVertexArrays;
        useVertexArray = cache.Bind(gl, inputs.mask, [&] {
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            // A new object starts with its attributes disabled, so it gets a mask of its own and
            // the shared record of enabled attributes is untouched.
            uint32_t enabledInObject = 0;
            SetupGLES2VertexAttribs(inputs, pointers, m_VertexStride, enabledInObject);
        });
    }
    // Also reached when the cache could not bind an object.
    if (!useVertexArray)
    {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        SetupGLES2VertexAttribs(inputs, pointers, m_VertexStride, GetGLES2EnabledAttribs());
    }
    if (device)
        device->BeforeDrawCall(false);
    // The ticks cover only the GL draw call, not the setup before it.
    const int64_t start = GetGfxDrawTicks();
    glDrawElements(strip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
                   indices);
    const int64_t ticks = GetGfxDrawTicks() - start;
    if (device)
        device->GetFrameStats().AddDrawCall(static_cast<int>(triangleCount), static_cast<int>(vertexCount), ticks,
                                            static_cast<int>(indexCount), strip);
    // The attributes enabled outside any object are as they were before the object was bound.
    if (useVertexArray)
        gl.bindVertexArray(0);
}

void GLES2VBO::EmptyVertexArrayCaches()
{
    std::vector<unsigned> names = m_IndexedVertexArrays.TakeAll();
    const std::vector<unsigned> callerIndexed = m_CallerIndexVertexArrays.TakeAll();
    names.insert(names.end(), callerIndexed.begin(), callerIndexed.end());
    const GLES20Calls& gl = GetGLES20Calls();
    if (names.empty() || !gl.hasVertexArrayCalls)
        return;
    // Each object lets go of its index buffer before it is deleted. Object 0 is bound again
    // afterwards, so later index bindings land outside any object.
    for (unsigned name : names)
    {
        gl.bindVertexArray(name);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    gl.bindVertexArray(0);
    gl.deleteVertexArrays(static_cast<GLsizei>(names.size()), names.data());
}

// The objects go before the buffers they refer to. Names are set to 0, so a second call finds
// nothing to delete.
void GLES2VBO::ReleaseGLBuffers()
{
    EmptyVertexArrayCaches();
    for (GLuint& buffer : m_VertexBuffers)
    {
        if (buffer)
            glDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    if (m_IndexBuffer)
        glDeleteBuffers(1, &m_IndexBuffer);
    m_IndexBuffer = 0;
    m_Mapped = false;
}

void GLES2VBO::RecreateGLBuffers()
{
    // The names of a lost context mean nothing any more.
    for (GLuint& buffer : m_VertexBuffers)
        buffer = 0;
    m_IndexBuffer = 0;
    m_Mapped = false;
    m_CurrentBuffer = 0;
    // A copy given up to mapping cannot be sent again: the buffer then reports that it needs an upload.
    if (m_VertexDataSize > 0 && !m_Copy.empty())
        UploadCopyToGLBuffers(true);
    // The indices come from the mesh's array, as no copy of them is kept here.
    if (m_MeshIndexSize > 0 && m_MeshIndices)
        UploadMeshIndices();
    EmptyVertexArrayCaches();
}

// The base may be the copy or mapped memory: the GL buffer has the copy's layout, header included,
// so the same offsets fit both.
MeshBufferData GLES2VBO::GetRecordAt(uint8_t* base) const
{
    MeshBufferData record = m_Channels;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        record.channelData[channel] = (m_ChannelMask & (1u << channel)) ? base + m_ChannelOffsets[channel] : nullptr;
    return record;
}

bool GLES2VBO::BeginVertexWrite(MeshBufferData& out)
{
    // Only a streaming buffer has further GL buffers to move on to.
    const int next = (m_CurrentBuffer + 1) % GetGLBufferCount();
    // With three buffers the index runs 0, 1, 2, 0; with one, next equals the current index and
    // caching stays on.
    if (next != m_CurrentBuffer)
    {
        // Cached objects would keep drawing from the buffer they captured.
        m_VertexArrayCaching = false;
        EmptyVertexArrayCaches();
        m_CurrentBuffer = next;
    }
    const GLuint vertexBuffer = m_VertexBuffers[m_CurrentBuffer];
    if (!vertexBuffer)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLES20Calls& gl = GetGLES20Calls();
    if (GetGraphicsCaps().gles20.hasMapBuffer && gl.hasMapBufferCalls)
    {
        // The memory is write-only, so the caller must not read through the record. If mapping
        // fails, the copy is still there.
        void* mapped = gl.mapBuffer(GL_ARRAY_BUFFER, kGLWriteOnlyOES);
        if (!mapped)
            return false;
        m_Mapped = true;
        out = GetRecordAt(static_cast<uint8_t*>(mapped));
        // Writes to mapped memory never reach the copy, which would go stale, so it is freed.
        std::vector<uint8_t>().swap(m_Copy);
    }
    else
    {
        if (m_Copy.empty())
            return false;
        out = GetRecordAt(m_Copy.data());
    }
    m_AccessOpen = true;
    return true;
}

void GLES2VBO::EndVertexAccess()
{
    m_AccessOpen = false;
    // Taken and cleared before any return, so a read suppresses the upload of its own access only.
    const bool skip = m_SkipUpload;
    m_SkipUpload = false;
    const GLuint vertexBuffer = m_VertexBuffers[m_CurrentBuffer];
    if (m_Mapped)
    {
        // A mapped buffer is always given back, or no draw could read it.
        m_Mapped = false;
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        GetGLES20Calls().unmapBuffer(GL_ARRAY_BUFFER);
        return;
    }
    // After a read nothing has changed, so there is nothing to send.
    if (skip || !vertexBuffer || m_Copy.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // The whole copy is sent, so a buffer just moved on to is complete even if the caller changed
    // only a few vertices.
    glBufferSubData(GL_ARRAY_BUFFER, 0, m_VertexDataSize, m_Copy.data());
}

// Returns the stride of the interleaved copy, or 0 when the record points at separate arrays.
// EndVertexAccess must follow, as it clears the flags set here.
int GLES2VBO::BeginVertexRead(MeshBufferData& out)
{
    m_AccessOpen = true;
    m_SkipUpload = true;
    if (!m_Copy.empty())
    {
        out = GetRecordAt(m_Copy.data());
        return m_VertexStride;
    }
    // The copy was given up to mapping: the mesh's own arrays, one per channel.
    out = m_MeshChannels;
    out.vertexCount = m_Channels.vertexCount;
    return 0;
}

bool GLES2VBO::GetIndexInfo(MeshBufferData& out)
{
    out = MeshBufferData();
    // The record points at the mesh's own indices, not at a duplicate, and they are null if none
    // were given.
    out.indices = const_cast<void*>(m_MeshIndices);
    out.indexSize = m_MeshIndexSize;
    out.indexCount = m_MeshIndexCount;
    return true;
}
