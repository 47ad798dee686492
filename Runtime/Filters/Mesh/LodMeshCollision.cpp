// Mesh: the collision triangles and the physics meshes cooked from them through the physics kit.
#include "Runtime/Filters/Mesh/LodMesh.h"

#include "Runtime/Filters/Mesh/MeshPhysicsCooking.h"
#include "Platform/Physics/NxStream.h"

#include <algorithm>

namespace
{
// Turns a mesh's collision triangles into physics meshes through a table of kit functions.
// RebuildCollisionTriangles refreshes the index list and vertex count that CookCollisionData
// writes, cooked, into a stream. CookPhysicsMesh creates a physics mesh from such a stream, and
// the two shared getters call it on first request and keep the result. PrepareOnLoadingThread can
// cook the streams ahead, and TakeOverCookedStreams then turns them into the shared meshes, so the
// getters find them ready. The bits below tell CookCollisionData what the matrix does to the mesh.
enum
{
    kTransformScaled = 2,
    kTransformNonUniformScaled = 4,
    kTransformMirrored = 8,
};
} // namespace

void Mesh::RebuildCollisionTriangles()
{
    GetTriangles(m_CollisionTriangles);
    UInt32 largest = 0;
    // The count is the highest index in use plus one, not the size of the vertex array: indices 0,
    // 2, 5 give 6, and unused vertices after the sixth are not cooked.
    for (UInt32 index : m_CollisionTriangles)
        largest = std::max(largest, index + 1);
    m_CollisionVertexCount = (int)largest;
    MarkCollisionMeshDirtyIfShared();
}

bool Mesh::HasSharedPhysicsMesh() const
{
    return m_SharedConvexMesh != nullptr || m_SharedTriangleMesh != nullptr;
}

bool Mesh::CookCollisionData(bool convex, const Matrix4x4f& matrix, int transformFlags, NxStream& out) const
{
    const MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    bool (*cook)(const MeshCookingDescription&, NxStream&) = convex ? kit.cookConvexMesh : kit.cookTriangleMesh;
    // The vertex count was taken when the triangles were rebuilt, so it is checked against the
    // present vertices: a larger count would make the cooker read past their end.
    if (cook == nullptr || m_CollisionTriangles.size() < 3 || m_CollisionVertexCount <= 0 ||
        (size_t)m_CollisionVertexCount > m_Vertices.size())
        return false;

    std::vector<Vector3f> moved;
    const Vector3f* points = m_Vertices.data();
    // Only a scaling matrix is baked into the points, and only by its 3x3 part. The shared meshes
    // pass 1, which has neither bit, so they are cooked straight from m_Vertices. The moved copy
    // lives outside this block because the description points into it until the cooker returns.
    if ((transformFlags & (kTransformScaled | kTransformNonUniformScaled)) != 0)
    {
        moved.resize((size_t)m_CollisionVertexCount);
        for (size_t i = 0; i < moved.size(); ++i)
            moved[i] = matrix.MultiplyVector3(m_Vertices[i]);
        points = moved.data();
    }

    MeshCookingDescription description;
    description.numVertices = (UInt32)m_CollisionVertexCount;
    description.numTriangles = (UInt32)(m_CollisionTriangles.size() / 3);
    description.points = points;
    description.triangles = m_CollisionTriangles.data();
    // The kit refuses a mesh of one triangle: it is handed over twice.
    UInt32 doubled[6];
    if (description.numTriangles == 1)
    {
        for (int i = 0; i < 6; ++i)
            doubled[i] = m_CollisionTriangles[(size_t)(i % 3)];
        description.triangles = doubled;
        description.numTriangles = 2;
    }
    // Mirroring reverses the winding of the triangles, so the kit is asked to flip the normals. A
    // mirrored convex mesh gets 4 | 1 = 5, a mirrored triangle mesh 1.
    const bool flip = (transformFlags & kTransformMirrored) != 0;
    description.flags = convex ? (flip ? kMeshCookingComputeConvex | kMeshCookingFlipNormals : kMeshCookingComputeConvex)
                               : (flip ? kMeshCookingFlipNormals : 0);
    return cook(description, out);
}

CookedPhysicsMesh Mesh::CookPhysicsMesh(bool convex, const Matrix4x4f& matrix, int transformFlags) const
{
    CookedPhysicsMesh result;
    const MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    if (kit.createMemoryStream == nullptr)
        return result;
    std::unique_ptr<NxStream> stream = kit.createMemoryStream();
    if (stream == nullptr || !CookCollisionData(convex, matrix, transformFlags, *stream))
        return result;
    if (convex && kit.createConvexMesh != nullptr)
        result.convex = kit.createConvexMesh(*stream);
    else if (!convex && kit.createTriangleMesh != nullptr)
        result.triangles = kit.createTriangleMesh(*stream);
    return result;
}

NxConvexMesh* Mesh::GetSharedConvexMesh()
{
    // A failed cook leaves the pointer null, so the next call tries again.
    if (m_SharedConvexMesh == nullptr)
        m_SharedConvexMesh = CookPhysicsMesh(true, Matrix4x4f::identity, 1).convex;
    return m_SharedConvexMesh;
}

NxTriangleMesh* Mesh::GetSharedTriangleMesh()
{
    if (m_SharedTriangleMesh == nullptr)
        m_SharedTriangleMesh = CookPhysicsMesh(false, Matrix4x4f::identity, 1).triangles;
    return m_SharedTriangleMesh;
}

void Mesh::PrepareOnLoadingThread()
{
    // A damaged mesh is not cooked: AwakeAfterLoad reports it and empties it.
    if (!m_StoredProblem.empty() || !CheckStoredMesh().empty())
        return;
    const MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    if (kit.createMemoryStream == nullptr)
        return;
    // The streams are kept even when cooking failed: AwakeAfterLoad hands them on either way.
    if ((m_MeshUsageFlags & kMeshUsageCookTriangles) != 0)
    {
        m_CookedTriangleStream = kit.createMemoryStream();
        if (m_CookedTriangleStream)
            CookCollisionData(false, Matrix4x4f::identity, 1, *m_CookedTriangleStream);
    }
    if ((m_MeshUsageFlags & kMeshUsageCookConvex) != 0)
    {
        m_CookedConvexStream = kit.createMemoryStream();
        if (m_CookedConvexStream)
            CookCollisionData(true, Matrix4x4f::identity, 1, *m_CookedConvexStream);
    }
}

void Mesh::TakeOverCookedStreams()
{
    const MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    // A shared mesh that already exists is kept, since overwriting the pointer would lose it
    // unreleased; the stream is then dropped unused.
    if (m_CookedTriangleStream && kit.createTriangleMesh != nullptr && m_SharedTriangleMesh == nullptr)
        m_SharedTriangleMesh = kit.createTriangleMesh(*m_CookedTriangleStream);
    if (m_CookedConvexStream && kit.createConvexMesh != nullptr && m_SharedConvexMesh == nullptr)
        m_SharedConvexMesh = kit.createConvexMesh(*m_CookedConvexStream);
    m_CookedTriangleStream.reset();
    m_CookedConvexStream.reset();
}

void Mesh::ReleaseSharedPhysicsMeshes()
{
    const MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    if (m_SharedTriangleMesh != nullptr && kit.releaseTriangleMesh != nullptr)
        kit.releaseTriangleMesh(*m_SharedTriangleMesh);
    if (m_SharedConvexMesh != nullptr && kit.releaseConvexMesh != nullptr)
        kit.releaseConvexMesh(*m_SharedConvexMesh);
    // With null pointers the next request for a shared mesh cooks a new one instead of returning
    // the released one.
    m_SharedTriangleMesh = nullptr;
    m_SharedConvexMesh = nullptr;
    m_CookedTriangleStream.reset();
    m_CookedConvexStream.reset();
}
