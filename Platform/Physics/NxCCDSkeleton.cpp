// Continuous-collision skeletons: reading a simple triangle mesh into the kit's own copy.
#include "Platform/Physics/NxCCDSkeleton.h"

#include <algorithm>
#include <cstring>

namespace
{
NxU32 IndexSize(const NxSimpleTriangleMesh& mesh)
{
    return (mesh.flags & NX_MF_16_BIT_INDICES) != 0 ? 2 : 4;
}

// The strides are in bytes, so the index sits at triangle * stride + corner * index size: with
// 16-bit indices and a stride of 6, corner 1 of triangle 2 starts at byte 14. Nothing is
// bounds-checked here.
NxU32 ReadIndex(const NxSimpleTriangleMesh& mesh, NxU32 triangle, NxU32 corner)
{
    const unsigned char* at =
        static_cast<const unsigned char*>(mesh.triangles) + (size_t)triangle * mesh.triangleStrideBytes + corner * IndexSize(mesh);
    if (IndexSize(mesh) == 2)
    {
        NxU16 index;
        // Copied bytewise because the stride may leave an index unaligned.
        std::memcpy(&index, at, sizeof(index));
        return index;
    }
    NxU32 index;
    std::memcpy(&index, at, sizeof(index));
    return index;
}
} // namespace

// The order matters: null pointers and short strides are ruled out before ReadIndex touches the
// triangle data.
bool NxSimpleTriangleMesh::isValid() const
{
    if (numVertices == 0 || numTriangles == 0 || points == nullptr || triangles == nullptr)
        return false;
    // Larger strides pass, so positions or indices may be interleaved with other data.
    if (pointStrideBytes < 3 * sizeof(float) || triangleStrideBytes < 3 * IndexSize(*this))
        return false;
    for (NxU32 t = 0; t < numTriangles; ++t)
        for (NxU32 c = 0; c < 3; ++c)
            if (ReadIndex(*this, t, c) >= numVertices)
                return false;
    return true;
}

// Replaces whatever both vectors held and widens 16-bit indices to 32. It doesn't validate, so the
// mesh must already satisfy isValid().
void CopySimpleTriangleMesh(const NxSimpleTriangleMesh& mesh, std::vector<Vector3f>& vertices, std::vector<NxU32>& triangles)
{
    vertices.resize(mesh.numVertices);
    for (NxU32 i = 0; i < mesh.numVertices; ++i)
    {
        float xyz[3];
        std::memcpy(xyz, static_cast<const unsigned char*>(mesh.points) + (size_t)i * mesh.pointStrideBytes, sizeof(xyz));
        vertices[i] = Vector3f(xyz[0], xyz[1], xyz[2]);
    }
    triangles.clear();
    triangles.reserve((size_t)mesh.numTriangles * 3);
    for (NxU32 t = 0; t < mesh.numTriangles; ++t)
        for (NxU32 c = 0; c < 3; ++c)
            triangles.push_back(ReadIndex(mesh, t, c));
}

NxCCDSkeleton::NxCCDSkeleton(const NxSimpleTriangleMesh& mesh)
{
    CopySimpleTriangleMesh(mesh, m_Vertices, m_Triangles);
}

// Half the shortest side of the vertices' axis-aligned box: a 4 x 2 x 6 box gives 1, a flat mesh
// lying in an axis plane 0.
NxReal NxCCDSkeleton::GetInnerRadius() const
{
    if (m_Vertices.empty())
        return 0.0F;
    Vector3f minimum = m_Vertices[0], maximum = m_Vertices[0];
    for (const Vector3f& v : m_Vertices)
    {
        minimum = Vector3f(std::min(minimum.x, v.x), std::min(minimum.y, v.y), std::min(minimum.z, v.z));
        maximum = Vector3f(std::max(maximum.x, v.x), std::max(maximum.y, v.y), std::max(maximum.z, v.z));
    }
    const Vector3f half = (maximum - minimum) * 0.5F;
    return std::min(half.x, std::min(half.y, half.z));
}
