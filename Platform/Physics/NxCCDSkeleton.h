// A continuous-collision skeleton: a small closed triangle mesh inside a shape that the kit sweeps
// so that a fast body does not pass through thin geometry between two steps.
#pragma once

#include "Platform/Physics/NxFoundation.h"

#include <vector>

// Index width of a simple triangle mesh: 32-bit unless this flag is set.
const NxU32 NX_MF_16_BIT_INDICES = 2;

// A triangle mesh described by the caller's own arrays (nothing is copied until the kit reads it).
struct NxSimpleTriangleMesh
{
    NxU32 numVertices = 0;
    NxU32 numTriangles = 0;
    NxU32 pointStrideBytes = 0;    // at least three floats
    NxU32 triangleStrideBytes = 0; // at least three indices of the index width
    const void* points = nullptr;
    const void* triangles = nullptr;
    NxU32 flags = 0;

    // Arrays and strides present, and every index names a vertex.
    bool isValid() const;
};

// The mesh's points and its triangles' indices (widened to 32 bits) copied out of the caller's arrays;
// the mesh must be valid.
void CopySimpleTriangleMesh(const NxSimpleTriangleMesh& mesh, std::vector<Vector3f>& vertices, std::vector<NxU32>& triangles);

class NxCCDSkeleton
{
public:
    // Copies the mesh (which must be valid).
    explicit NxCCDSkeleton(const NxSimpleTriangleMesh& mesh);

    NxU32 getNbVertices() const { return (NxU32)m_Vertices.size(); }
    NxU32 getNbTriangles() const { return (NxU32)(m_Triangles.size() / 3); }
    const std::vector<Vector3f>& GetVertices() const { return m_Vertices; }
    const std::vector<NxU32>& GetTriangles() const { return m_Triangles; }
    // Half the smallest side of the box around the skeleton: the radius of the sphere swept for it.
    NxReal GetInnerRadius() const;

private:
    std::vector<Vector3f> m_Vertices;
    std::vector<NxU32> m_Triangles; // three indices per triangle
};
