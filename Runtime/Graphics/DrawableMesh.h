// DrawableMesh: what immediate mesh drawing needs of a mesh (the mesh subsystem sits above this one and
// implements it): its shared static buffer for a set of channels, its submeshes' ranges and the
// channels its data lacks.
#pragma once

#include <cstdint>

class VBO;

struct SubMeshDrawRange
{
    uint32_t firstIndexByte = 0;
    uint32_t indexCount = 0;
    int topology = 0; // the device's primitive kinds: 0 triangles, 1 triangle strip
    uint32_t triangleCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
};

class DrawableMesh
{
public:
    virtual ~DrawableMesh() = default;

    // The mesh's static buffer holding at least the wanted channels the mesh has (uploaded first when
    // it needs it); `availableChannels` receives the channels it holds. Null when none can be made.
    virtual VBO* GetSharedVBO(uint32_t wantedChannels, uint32_t& availableChannels) = 0;
    virtual int GetSubMeshCount() const = 0;
    virtual SubMeshDrawRange GetSubMesh(int index) const = 0;
    // The source channels the mesh's data lacks.
    virtual uint32_t GetMissingChannels() const = 0;
};
