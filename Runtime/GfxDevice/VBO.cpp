// The static vertex buffer base, its global list, and the channel-record helpers.
#include "Runtime/GfxDevice/VBO.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cstring>
#include <utility>

namespace
{
// Indexed by ShaderChannel, so the order must match that enum: vertex, normal, colour, two texture
// coordinates, tangent.
const int kChannelSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};

List<VBO>& GetVBOList()
{
    // A local static is built on first use, so a buffer constructed during static initialisation
    // still finds a ready list.
    static List<VBO> list;
    return list;
}
} // namespace

int GetVertexChannelSize(int channel)
{
    return channel >= 0 && channel < kShaderChannelCount ? kChannelSizes[channel] : 0;
}

int GetVertexStrideForChannels(uint32_t channelMask)
{
    int stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (channelMask & (1u << channel))
            stride += kChannelSizes[channel];
    return stride;
}

uint32_t GetChannelMask(const MeshBufferData& data)
{
    uint32_t mask = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (data.channelData[channel])
            mask |= 1u << channel;
    return mask;
}

// Absent channels take no room. For vertex, colour and first texture coordinate (mask 13) the
// offsets are 0, 12 and 16, and the stride is 24.
void GetInterleavedChannelOffsets(uint32_t channelMask, uint32_t offsets[kShaderChannelCount])
{
    uint32_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
    {
        offsets[channel] = 0;
        if (!(channelMask & (1u << channel)))
            continue;
        offsets[channel] = offset;
        offset += static_cast<uint32_t>(kChannelSizes[channel]);
    }
}

int GetVertexDataSize(const MeshBufferData& data)
{
    int size = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (data.channelData[channel])
            size += kChannelSizes[channel] * data.vertexCount;
    return size;
}

// With 2-byte indices, 300 of them take 600 bytes.
int GetIndexDataSize(const MeshBufferData& data)
{
    return data.indices ? data.indexSize * data.indexCount : 0;
}

// The destination needs room for stride times vertex count bytes and must not overlap the source
// arrays, because memcpy is used for each value.
int CopyVertexChannelsInterleaved(MeshBufferData& data, void* destination)
{
    int stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (data.channelData[channel])
            stride += kChannelSizes[channel];
    const bool swizzle = GetGraphicsCaps().swizzleVertexColors;
    uint8_t* out = static_cast<uint8_t*>(destination);
    for (int vertex = 0; vertex < data.vertexCount; vertex++)
    {
        for (int channel = 0; channel < kShaderChannelCount; channel++)
        {
            if (!data.channelData[channel])
                continue;
            const int size = kChannelSizes[channel];
            const uint8_t* in = static_cast<const uint8_t*>(data.channelData[channel]) + vertex * size;
            std::memcpy(out, in, size);
            // The exchange is done on the copy, so the caller's colours stay as they were.
            if (channel == kShaderChannelColor && swizzle)
                std::swap(out[0], out[2]);
            out += size;
        }
    }
    // The pointers are rewritten only after the copy loop, which still reads the source arrays
    // through them.
    int offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
    {
        if (!data.channelData[channel])
            continue;
        data.channelData[channel] = static_cast<uint8_t*>(destination) + offset;
        offset += kChannelSizes[channel];
    }
    return stride;
}

VBO::VBO() : m_ListNode(this)
{
    // The buffer joins the global list in the base constructor, before the derived part exists, so
    // a rebuild of all buffers must not run during construction.
    GetVBOList().push_back(m_ListNode);
}

VBO::~VBO()
{
    // Taking the node off the list keeps a later rebuild from reaching a destroyed buffer.
    m_ListNode.RemoveFromList();
}

void RecreateAllVertexBuffers()
{
    for (ListNode<VBO>& node : GetVBOList())
        node->RecreateGLBuffers();
}
