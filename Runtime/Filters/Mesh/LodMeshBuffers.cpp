// Mesh: filling vertex buffers from the mesh's channels (its own shared buffer and other owners').
#include "Runtime/Filters/Mesh/LodMesh.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

// Hands the mesh's channel arrays and index bytes to device vertex buffers. FillUploadData gathers
// pointers into those arrays, without copying, and reports the requested channels the mesh cannot
// supply. GetSharedVBO uses that record to refill the mesh's own buffer only when something
// changed, while UploadToVBO sends it to another buffer each time. The record must be used before
// any of the arrays is resized, or its pointers dangle.
int Mesh::FillUploadData(MeshBufferData& record, int channels, int& missing)
{
    record = MeshBufferData();
    record.channelFormats[kShaderChannelColor] = 7;
    missing = 0;
    record.indices = m_IndexBuffer.empty() ? nullptr : m_IndexBuffer.data();
    record.indexSize = GetIndexSize();
    record.indexCount = GetTotalIndexCount();

    auto send = [&](int channel, void* data) { record.channelData[channel] = data; };
    if ((channels & kMeshChannelVertex) != 0)
        send(kShaderChannelVertex, m_Vertices.empty() ? nullptr : m_Vertices.data());
    if ((channels & kMeshChannelTangent) != 0)
    {
        if (m_Tangents.empty())
            missing |= kMeshChannelTangent;
        else
            send(kShaderChannelTangent, m_Tangents.data());
    }
    if ((channels & kMeshChannelNormal) != 0)
    {
        if (m_Normals.empty())
            missing |= kMeshChannelNormal;
        else
            send(kShaderChannelNormal, m_Normals.data());
    }
    if ((channels & kMeshChannelUV) != 0)
    {
        if (m_UV.empty())
            missing |= kMeshChannelUV;
        else
            send(kShaderChannelTexCoord0, m_UV.data());
    }
    if ((channels & kMeshChannelUV1) != 0)
    {
        // The first set stands in for a missing second set.
        if (!m_UV1.empty())
            send(kShaderChannelTexCoord1, m_UV1.data());
        else if (!m_UV.empty())
            send(kShaderChannelTexCoord1, m_UV.data());
        else
            missing |= kMeshChannelUV1;
    }
    if ((channels & kMeshChannelColor) != 0)
    {
        // The mesh keeps the white colours from then on.
        if (m_Colors.empty())
            m_Colors.assign(m_Vertices.size(), ColorRGBA32(255, 255, 255, 255));
        // Still empty only when the mesh has no vertices, since the fill gives one colour per
        // vertex.
        if (m_Colors.empty())
            missing |= kMeshChannelColor;
        else
            send(kShaderChannelColor, m_Colors.data());
    }
    record.vertexCount = GetVertexCount();
    return record.vertexCount;
}

VBO* Mesh::GetSharedVBO(int wantedChannels, int& missing)
{
    if (m_IndexBuffer.empty())
        return nullptr;
    if (m_VBO == nullptr)
    {
        GfxDevice* device = GetGfxDevicePtr();
        m_VBO = device != nullptr ? device->CreateVBO() : nullptr;
        if (m_VBO == nullptr)
            return nullptr;
    }
    // The channel set only grows here, so users with different needs share one buffer without
    // refilling it in turn: with 9 held and 3 wanted, 11 is uploaded, and later requests for 9 or
    // 3 both fit.
    const int combined = wantedChannels | m_VBOChannels;
    // A buffer that lost its device copy is refilled whole, vertices and indices.
    const bool lost = m_VBO->NeedsReupload();
    if (!m_VerticesDirty && !m_IndicesDirty && combined == m_VBOChannels && !lost)
    {
        missing = m_VBOMissingChannels & wantedChannels;
        return m_VBO;
    }
    MeshBufferData record;
    FillUploadData(record, combined, missing);
    // A new channel resends the vertices but leaves the indices alone.
    if (m_VerticesDirty || combined != m_VBOChannels || lost)
        m_VBO->UploadVertices(record);
    if (m_IndicesDirty || lost)
        m_VBO->UploadIndices(record);
    // Channels the mesh lacks are recorded too, so asking for them again does not force another
    // upload.
    m_VBOChannels = combined;
    m_VerticesDirty = m_IndicesDirty = false;
    // Stored before masking, because a later caller may want a channel this one did not: with 11
    // combined, normals absent and 9 wanted, 2 is kept but this caller receives 0.
    m_VBOMissingChannels = missing;
    missing &= wantedChannels;
    return m_VBO;
}

// Leaves the dirty flags and the shared buffer's channel record untouched, so GetSharedVBO still
// does its own pending refill. On false, missing is not written.
bool Mesh::UploadToVBO(int channels, int& missing, VBO* target)
{
    if (m_IndexBuffer.empty() || target == nullptr)
        return false;
    MeshBufferData record;
    FillUploadData(record, channels, missing);
    target->UploadVertices(record);
    target->UploadIndices(record);
    return true;
}
