// The kit's cookers over Bullet: triangle meshes copied as they are (their winding reversed on
// request) and convex hulls computed with Bullet's hull computer, both written into the layer's
// cooked-mesh stream.
#include "Platform/Physics/BulletCookedMesh.h"
#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxTriangleMesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cstring>
#include <utility>

namespace
{
void ReverseWinding(std::vector<NxU32>& triangles)
{
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        std::swap(triangles[t + 1], triangles[t + 2]);
}

bool PointsAreFinite(const std::vector<Vector3f>& points)
{
    for (const Vector3f& point : points)
        if (!NxIsFinite(point))
            return false;
    return true;
}

// Points only: the hull computation needs no triangles.
bool PointsAreReadable(const NxSimpleTriangleMesh& desc)
{
    return desc.numVertices > 0 && desc.points != nullptr && desc.pointStrideBytes >= 3 * sizeof(float);
}
} // namespace

bool NxTriangleMeshShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && meshData != nullptr;
}

bool NxConvexShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && meshData != nullptr;
}

bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream)
{
    if (!desc.isValid())
        return false;
    CookedMeshData data;
    CopySimpleTriangleMesh(desc, data.points, data.triangles);
    if (!PointsAreFinite(data.points))
        return false;
    if ((desc.flags & NX_MF_FLIPNORMALS) != 0)
        ReverseWinding(data.triangles);
    WriteCookedMesh(stream, kCookedTriangleMesh, data);
    return true;
}

bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream)
{
    if (!PointsAreReadable(desc))
        return false;
    // Without the compute flag the caller's triangles must name its points.
    if ((desc.flags & NX_CF_COMPUTE_CONVEX) == 0 && !desc.isValid())
        return false;
    std::vector<Vector3f> points(desc.numVertices);
    for (NxU32 i = 0; i < desc.numVertices; ++i)
    {
        float xyz[3];
        std::memcpy(xyz, static_cast<const unsigned char*>(desc.points) + (size_t)i * desc.pointStrideBytes, sizeof(xyz));
        points[i] = Vector3f(xyz[0], xyz[1], xyz[2]);
    }
    if (!PointsAreFinite(points))
        return false;
    btConvexHullComputer hull;
    if (hull.compute(&points[0].x, (int)sizeof(Vector3f), (int)points.size(), 0.0F, 0.0F) < 0 ||
        hull.vertices.size() < 3 || hull.faces.size() == 0)
        return false;
    CookedMeshData data;
    for (int i = 0; i < hull.vertices.size(); ++i)
        data.points.emplace_back(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    // Each face is a loop of edges: a fan of triangles from its first corner.
    for (int f = 0; f < hull.faces.size(); ++f)
    {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        const int corner = first->getSourceVertex();
        for (int guard = 0; edge->getTargetVertex() != corner && guard < hull.edges.size(); ++guard)
        {
            data.triangles.push_back((NxU32)corner);
            data.triangles.push_back((NxU32)edge->getSourceVertex());
            data.triangles.push_back((NxU32)edge->getTargetVertex());
            edge = edge->getNextEdgeOfFace();
        }
    }
    if (data.triangles.empty())
        return false;
    if ((desc.flags & NX_MF_FLIPNORMALS) != 0)
        ReverseWinding(data.triangles);
    WriteCookedMesh(stream, kCookedConvexMesh, data);
    return true;
}
