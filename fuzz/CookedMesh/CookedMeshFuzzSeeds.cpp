// Seeds of the cooked-mesh fuzz target, a kind byte first (0 triangle mesh, 1 convex mesh): a single
// triangle cooked twice as the mesh does, a cube as triangles with reversed winding, the cube's hull
// and a hull of a ring of points.
#include "fuzz/CookedMesh/CookedMeshFuzzSeeds.h"

#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxTriangleMesh.h"
#include "fuzz/CookedMesh/CookedByteStream.h"

#include <cmath>

namespace
{
// Corner i + 4 is corner i moved from z = -1 to z = 1, and kCubeTriangles indexes this order. The
// first three corners also serve alone as the single-triangle seed, so reordering changes both
// shapes.
const Vector3f kCube[] = {Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
                          Vector3f(-1, -1, 1),  Vector3f(1, -1, 1),  Vector3f(1, 1, 1),  Vector3f(-1, 1, 1)};
// Two triangles a face, wound so the edge cross product points outward: 0, 2, 1 gives (2, 2, 0) x
// (2, 0, 0) = (0, 0, -4), out of the z = -1 face.
const NxU32 kCubeTriangles[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};

// Works for both mesh kinds because their descriptions share these member names; a hull passes
// null and 0 for the triangles.
template <class Desc> Desc Describe(const Vector3f* points, NxU32 count, const NxU32* triangles, NxU32 triangleCount,
                                    NxU32 flags)
{
    Desc desc;
    desc.numVertices = count;
    desc.numTriangles = triangleCount;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(NxU32);
    desc.points = points;
    desc.triangles = triangles;
    desc.flags = flags;
    return desc;
}

// The kind goes in front because the fuzz entry takes its first byte off before reading the
// stream, and of that byte it tests only the lowest bit.
std::vector<std::uint8_t> WithKind(std::uint8_t kind, const CookedByteStream& stream)
{
    std::vector<std::uint8_t> bytes = stream.bytes;
    bytes.insert(bytes.begin(), kind);
    return bytes;
}
} // namespace

FuzzSeeds MakeCookedMeshSeeds()
{
    FuzzSeeds seeds;
    {
        const NxU32 twice[] = {0, 1, 2, 0, 1, 2};
        CookedByteStream out;
        NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 3, twice, 2, 0), out);
        seeds.emplace_back("cooked-triangle", WithKind(0, out));
    }
    {
        CookedByteStream out;
        NxCookTriangleMesh(Describe<NxTriangleMeshDesc>(kCube, 8, kCubeTriangles, 12, NX_MF_FLIPNORMALS), out);
        seeds.emplace_back("cooked-cube", WithKind(0, out));
    }
    {
        CookedByteStream out;
        NxCookConvexMesh(Describe<NxConvexMeshDesc>(kCube, 8, nullptr, 0, NX_CF_COMPUTE_CONVEX), out);
        seeds.emplace_back("cooked-hull", WithKind(1, out));
    }
    {
        std::vector<Vector3f> ring;
        // The step 0.5236 is about pi / 6, so twelve points close one circle. The height
        // alternates between 0 and 1, which keeps the points out of a single plane: i = 3 gives
        // about (0, 1, 1).
        for (int i = 0; i < 12; ++i)
            ring.emplace_back(std::cos((float)i * 0.5236F), (float)(i % 2), std::sin((float)i * 0.5236F));
        CookedByteStream out;
        NxCookConvexMesh(Describe<NxConvexMeshDesc>(ring.data(), (NxU32)ring.size(), nullptr, 0, NX_CF_COMPUTE_CONVEX), out);
        seeds.emplace_back("cooked-ring", WithKind(1, out));
    }
    return seeds;
}
