// The layer's cooked-mesh stream: what its cookers write and its mesh creation reads back. Cooked data
// may come from a file a mesh kept, so it is read like outside data: every count is checked against
// the bytes left and every index against the vertex count.
#pragma once

#include "Platform/Physics/NxFoundation.h"

#include <string>
#include <vector>

class NxStream;

struct CookedMeshData
{
    std::vector<Vector3f> points;
    std::vector<NxU32> triangles; // three indices per triangle
};

// The stream's first double word: which kind of mesh follows.
enum CookedMeshKind : NxU32
{
    kCookedTriangleMesh = 0x48534D54, // "TMSH"
    kCookedConvexMesh = 0x48585643,   // "CVXH"
};

const NxU32 kCookedMeshVersion = 1;

// Magic, version, vertex count, triangle count, the points (three floats each), the triangles
// (three double words each), all in the machine's byte order.
void WriteCookedMesh(NxStream& stream, CookedMeshKind kind, const CookedMeshData& data);
// The mesh of that kind, or false with the reason in error (nothing is kept then).
bool ReadCookedMesh(const NxStream& stream, CookedMeshKind kind, CookedMeshData& data, std::string& error);
