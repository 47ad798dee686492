// VBO: a static vertex buffer the device hands out, one per mesh or skinned renderer. The owner uploads
// vertex channels and indices when they change and draws ranges of them; MeshBufferData is the record
// that carries the channels in and out. Every live buffer is on one global list, so that all of them
// can rebuild their GPU copies after the context lost its objects.
#pragma once

#include <cstdint>

#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Utilities/LinkedList.h"

// Bytes of one vertex of a channel: 12, 12, 4, 8, 8, 16.
int GetVertexChannelSize(int channel);
// Bytes of one vertex holding the channels of the mask.
int GetVertexStrideForChannels(uint32_t channelMask);

struct MeshBufferData
{
    void* channelData[kShaderChannelCount] = {}; // null for an absent channel
    void* indices = nullptr;
    int indexSize = 2;                           // bytes per index
    int channelFormats[kShaderChannelCount] = {}; // the mesh sets colour to 7; the buffers do not read them
    int vertexCount = 0;
    int indexCount = 0;
};

// Bit i for every channel the record holds.
uint32_t GetChannelMask(const MeshBufferData& data);
// Where each channel of the mask starts inside one interleaved vertex (the running sum of the sizes of
// the channels before it, in channel order); channels outside the mask get 0.
void GetInterleavedChannelOffsets(uint32_t channelMask, uint32_t offsets[kShaderChannelCount]);
// Sum over the present channels of channel size times vertex count.
int GetVertexDataSize(const MeshBufferData& data);
// Bytes per index times index count, 0 without indices.
int GetIndexDataSize(const MeshBufferData& data);
// Interleaves the present channels vertex by vertex into the destination (whole 32-bit words; the
// colour's first and third bytes exchanged when the device wants swizzled vertex colours), then turns
// the record's channel pointers into byte offsets inside one vertex. Returns the stride.
int CopyVertexChannelsInterleaved(MeshBufferData& data, void* destination);

enum VBOUsage
{
    kVBOUsageStatic = 0,
    kVBOUsageStream = 1, // data rewritten every frame
};

class VBO
{
public:
    virtual ~VBO();
    VBO(const VBO&) = delete;
    VBO& operator=(const VBO&) = delete;

    virtual void UploadVertices(const MeshBufferData& data) = 0;
    virtual void UploadIndices(const MeshBufferData& data) = 0;
    // The triangle and vertex counts feed the statistics; the missing-source mask lists channels the
    // caller knows to be absent, whose inputs are dropped for this draw.
    virtual void DrawIndexedRange(const ShaderChannelBinding& channels, uint32_t firstIndexByte, uint32_t indexCount,
                                  bool strip, uint32_t triangleCount, uint32_t firstVertex, uint32_t vertexCount,
                                  uint32_t missingSources) = 0;
    virtual void DrawWithIndices(const ShaderChannelBinding& channels, const uint16_t* indices, uint32_t indexCount,
                                 bool strip, uint32_t triangleCount, uint32_t firstVertex, uint32_t vertexRangeEnd,
                                 uint32_t vertexCount, uint32_t missingSources) = 0;
    virtual void ReleaseGLBuffers() = 0;
    virtual void RecreateGLBuffers() = 0;
    virtual bool BeginVertexWrite(MeshBufferData& out) = 0;
    virtual void EndVertexAccess() = 0;
    virtual bool NeedsReupload() const = 0;
    virtual bool IsVertexAccessOpen() const { return m_AccessOpen; }
    // Returns the interleaved stride, or 0 when the channel pointers are separate arrays.
    virtual int BeginVertexRead(MeshBufferData& out) = 0;
    virtual bool GetIndexInfo(MeshBufferData& out) = 0;
    virtual void EndRead() = 0;
    virtual int GetMemorySize() const = 0;

    int GetVertexStride() const { return m_VertexStride; }
    int GetUsageMode() const { return m_UsageMode; }
    // Set by the owner right after CreateVBO.
    void SetUsageMode(int mode) { m_UsageMode = mode; }

protected:
    VBO();

    int m_VertexStride = 0;
    bool m_AccessOpen = false;
    int m_UsageMode = kVBOUsageStatic;

private:
    friend void RecreateAllVertexBuffers();
    ListNode<VBO> m_ListNode;
};

// Every live buffer rebuilds its GPU copy (after a context loss).
void RecreateAllVertexBuffers();
