// The layer's cooked-mesh stream: writing and the checked reading back.
#include "Platform/Physics/BulletCookedMesh.h"

#include "Platform/Physics/NxStream.h"

#include <cmath>

// Writes a mesh as four header words followed by two raw arrays, and reads it back in the same
// order. A change to the layout therefore has to be made in both functions, together with the
// version number. The reader checks the header and sizes before it allocates, and the contents
// after it has copied them.
void WriteCookedMesh(NxStream& stream, CookedMeshKind kind, const CookedMeshData& data)
{
    stream.storeDword(kind);
    stream.storeDword(kCookedMeshVersion);
    stream.storeDword((NxU32)data.points.size());
    stream.storeDword((NxU32)(data.triangles.size() / 3));
    if (!data.points.empty())
        stream.storeBuffer(data.points.data(), (NxU32)(data.points.size() * sizeof(Vector3f)));
    if (!data.triangles.empty())
        stream.storeBuffer(data.triangles.data(), (NxU32)(data.triangles.size() * sizeof(NxU32)));
}

bool ReadCookedMesh(const NxStream& stream, CookedMeshKind kind, CookedMeshData& data, std::string& error)
{
    // Cleared first, so that the early returns below leave the caller an empty mesh and not an old
    // one.
    data = CookedMeshData();
    // Four double words of four bytes each make the 16-byte header.
    if (stream.getRemainingBytes() < 16)
    {
        error = "the cooked mesh is shorter than its header";
        return false;
    }
    const NxU32 magic = stream.readDword();
    const NxU32 version = stream.readDword();
    const NxU32 vertexCount = stream.readDword();
    const NxU32 triangleCount = stream.readDword();
    if (magic != (NxU32)kind)
    {
        error = kind == kCookedConvexMesh ? "the stream holds no cooked convex mesh" : "the stream holds no cooked triangle mesh";
        return false;
    }
    if (version != kCookedMeshVersion)
    {
        error = "the cooked mesh has an unknown version";
        return false;
    }
    // Counts against the bytes that are really there, before anything is allocated.
    const uint64_t needed = (uint64_t)vertexCount * sizeof(Vector3f) + (uint64_t)triangleCount * 3 * sizeof(NxU32);
    // The sum is made in 64 bits because a count can be huge: 0x40000000 triangles need 12 GiB,
    // which in 32 bits would wrap to 0 and pass.
    if (needed > stream.getRemainingBytes())
    {
        error = "the cooked mesh's counts pass the end of its data";
        return false;
    }
    const NxU32 minimumVertices = 3;
    if (vertexCount < minimumVertices || triangleCount == 0)
    {
        error = "the cooked mesh has no triangle";
        return false;
    }
    data.points.resize(vertexCount);
    stream.readBuffer(data.points.data(), (NxU32)(vertexCount * sizeof(Vector3f)));
    data.triangles.resize((size_t)triangleCount * 3);
    stream.readBuffer(data.triangles.data(), (NxU32)(data.triangles.size() * sizeof(NxU32)));
    // The bytes are copied raw, so a NaN or infinity can only be found now; the filled mesh is
    // then emptied again.
    for (const Vector3f& point : data.points)
        if (!NxIsFinite(point))
        {
            error = "the cooked mesh has a point that is not finite";
            data = CookedMeshData();
            return false;
        }
    // With 3 vertices the valid indices are 0 to 2, and an index of 3 is refused.
    for (NxU32 index : data.triangles)
        if (index >= vertexCount)
        {
            error = "the cooked mesh has a triangle index beyond its vertices";
            data = CookedMeshData();
            return false;
        }
    return true;
}
