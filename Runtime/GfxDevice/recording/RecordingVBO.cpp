// The recording static vertex buffer.
#include "Runtime/GfxDevice/recording/RecordingVBO.h"

#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>

// Keeps mesh data in CPU memory and turns uploads, draws and vertex access into entries in the
// device's record. UploadVertices fills m_Vertices, and m_Channels describes that storage; vertex
// reads and writes hand out this description, so its pointers are good only until the next vertex
// upload. Both draw calls go through RecordDraw. m_Uploaded, which answers NeedsReupload, is set
// by a vertex upload, cleared by a release and restored by a recreate if vertex bytes are held.
RecordingVBO::RecordingVBO(GfxDeviceRecording& device) : m_Device(device)
{
}

void RecordingVBO::UploadVertices(const MeshBufferData& data)
{
    m_Device.Record("UploadVertices", FormatString("%s, %d", m_Label.c_str(), data.vertexCount));
    // Must come before any channel pointer is set, since assign can move the storage.
    m_Vertices.assign(static_cast<size_t>(GetVertexDataSize(data)), 0);
    m_Channels = data;
    // The index pointer belongs to the caller, so it is not kept; UploadIndices makes its own
    // copy.
    m_Channels.indices = nullptr;
    if (m_SeparateChannels)
    {
        // Present channels are packed one after another: with 10 vertices, a 12-byte channel puts
        // the next one at byte 120. Absent channels take no space and stay null in m_Channels.
        uint8_t* out = m_Vertices.data();
        for (int channel = 0; channel < kShaderChannelCount; channel++)
        {
            if (!data.channelData[channel])
                continue;
            const size_t size = static_cast<size_t>(GetVertexChannelSize(channel)) * data.vertexCount;
            std::memcpy(out, data.channelData[channel], size);
            m_Channels.channelData[channel] = out;
            out += size;
        }
        m_VertexStride = 0;
    }
    else
        m_VertexStride = CopyVertexChannelsInterleaved(m_Channels, m_Vertices.data());
    m_Uploaded = true;
}

void RecordingVBO::UploadIndices(const MeshBufferData& data)
{
    m_Device.Record("UploadIndices", FormatString("%s, %d", m_Label.c_str(), data.indexCount));
    // Only 16-bit indices are kept. Null or another index size empties the copy, though the entry
    // above still shows the passed count.
    if (data.indices && data.indexSize == 2)
    {
        const uint16_t* indices = static_cast<const uint16_t*>(data.indices);
        m_Indices.assign(indices, indices + data.indexCount);
    }
    else
        m_Indices.clear();
}

// Writes the entry first, so anything BeforeDrawCall records follows it. The counts are the
// caller's and are not checked against the stored mesh; vertexCount reaches only the frame
// statistics.
void RecordingVBO::RecordDraw(const char* name, const ShaderChannelBinding& channels, uint32_t indexCount, bool strip,
                              uint32_t triangleCount, uint32_t vertexCount, uint32_t missingSources)
{
    m_Device.Record(name, FormatString("%s, sources %u, %u indices, %s, %u triangles, missing %u", m_Label.c_str(),
                                       channels.GetSourceMask(), indexCount, strip ? "strip" : "list", triangleCount,
                                       missingSources));
    m_Device.BeforeDrawCall(false);
    m_Device.GetFrameStats().AddDrawCall(static_cast<int>(triangleCount), static_cast<int>(vertexCount), 0,
                                         static_cast<int>(indexCount), strip);
}

// The start offsets are dropped, so two ranges that differ only in where they begin give identical
// entries.
void RecordingVBO::DrawIndexedRange(const ShaderChannelBinding& channels, uint32_t, uint32_t indexCount, bool strip,
                                    uint32_t triangleCount, uint32_t, uint32_t vertexCount, uint32_t missingSources)
{
    RecordDraw("DrawIndexedRange", channels, indexCount, strip, triangleCount, vertexCount, missingSources);
}

void RecordingVBO::DrawWithIndices(const ShaderChannelBinding& channels, const uint16_t*, uint32_t indexCount,
                                   bool strip, uint32_t triangleCount, uint32_t, uint32_t, uint32_t vertexCount,
                                   uint32_t missingSources)
{
    RecordDraw("DrawWithIndices", channels, indexCount, strip, triangleCount, vertexCount, missingSources);
}

void RecordingVBO::ReleaseGLBuffers()
{
    m_Device.Record("ReleaseGLBuffers", m_Label);
    // The CPU copy stays, which lets RecreateGLBuffers work without a new upload.
    m_Uploaded = false;
}

void RecordingVBO::RecreateGLBuffers()
{
    m_Device.Record("RecreateGLBuffers", m_Label);
    m_Uploaded = !m_Vertices.empty();
}

bool RecordingVBO::BeginVertexWrite(MeshBufferData& out)
{
    m_Device.Record("BeginVertexWrite", m_Label);
    // Copies the pointers, not the vertices: the caller writes straight into m_Vertices, and
    // EndVertexAccess has nothing to copy back.
    out = m_Channels;
    m_AccessOpen = true;
    return true;
}

void RecordingVBO::EndVertexAccess()
{
    m_Device.Record("EndVertexAccess", m_Label);
    m_AccessOpen = false;
}

int RecordingVBO::BeginVertexRead(MeshBufferData& out)
{
    m_Device.Record("BeginVertexRead", m_Label);
    out = m_Channels;
    m_AccessOpen = true;
    return m_SeparateChannels ? 0 : m_VertexStride;
}

bool RecordingVBO::GetIndexInfo(MeshBufferData& out)
{
    // Clears whatever the caller's structure held. With no indices stored the answer is still
    // true, with a null pointer and a count of 0.
    out = MeshBufferData();
    out.indices = m_Indices.empty() ? nullptr : m_Indices.data();
    out.indexSize = 2;
    out.indexCount = static_cast<int>(m_Indices.size());
    return true;
}
