// Dynamic batching: the seam to the renderers and meshes that the batcher draws, the shared batch index
// buffer, and the helpers that merge submesh indices and transform submesh vertices into one buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"

class BaseRenderer;
class Mesh;
class ShaderChannelBinding;
class VBO;

// One queued object: its world matrix, renderer, material slot and transform type bits.
struct BatchEntry
{
    Matrix4x4f xform;
    BaseRenderer* renderer = nullptr;
    int subsetIndex = 0;
    int xformType = 0;
};

// The index range of one submesh, as a mesh keeps it.
struct BatchSubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t isTriStrip = 0; // nonzero: a triangle strip
    uint32_t triangleCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

// What the batcher needs of the rendering and mesh subsystems, which fill it when they start.
struct DynamicBatchingSeam
{
    // The renderer is a mesh renderer (renderer type 1).
    bool (*isMeshRenderer)(BaseRenderer* renderer) = nullptr;
    // Sets the object's world matrix on the device, with the normalization and winding of its type.
    void (*setupObjectMatrix)(const Matrix4x4f& xform, int xformType) = nullptr;
    // The renderer's own draw of one material slot.
    void (*renderSubset)(BaseRenderer* renderer, int subsetIndex, const ShaderChannelBinding& channels) = nullptr;
    // The mesh renderer's batched draw of two or more entries.
    void (*drawBatched)(const BatchEntry* entries, int count, const ShaderChannelBinding& channels) = nullptr;
    // The mesh's static buffer holding the wanted channels; the available ones are written out.
    VBO* (*getSharedVBO)(Mesh* mesh, uint32_t wantedChannels, uint32_t& availableChannels) = nullptr;
};
DynamicBatchingSeam& GetDynamicBatchingSeam();

enum
{
    kBatchIndexBufferCapacity = 49152, // 16-bit indices (98,304 bytes)
};
// The one shared batch index buffer, made on first use and kept.
uint16_t* GetBatchIndexBuffer();

// Appends the submesh's indices (read from the mesh's index data at the submesh's first byte) to the
// list. A strip after other indices joins through two degenerate indices (the list's last index, then
// the strip's first), and a strip of odd length repeats its last index so the next keeps its winding.
// Returns the submesh's vertex count.
int AppendBatchIndices(std::vector<uint16_t>& indices, const BatchSubMesh& submesh, const uint16_t* indexData);

// Writes one entry's submesh into the batch buffers: its indices merged as above and moved from the
// submesh's first vertex to vertexBase, and its vertices with the channels the binding needs (in channel
// order, each vertex at stride bytes from the last): positions by the world matrix, normals and tangent
// directions by its rotation-scale part (not renormalised), the rest copied. A channel the mesh lacks
// is reported on the console and left out. The cursors, the vertex base and the index count advance.
void TransformBatchVertices(uint8_t*& vertexCursor, uint16_t*& indexCursor, int& vertexBase, int& indexCount,
                            const BatchEntry& entry, Mesh* mesh, const BatchSubMesh& submesh,
                            const ShaderChannelBinding& channels, int stride);
