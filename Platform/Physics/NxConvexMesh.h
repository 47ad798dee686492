// Kit convex meshes: the hull of the caller's points, cooked into a stream, made from such a stream by
// the SDK and shared by the convex shapes built on them, and the description of such a shape.
#pragma once

#include "Platform/Physics/NxCCDSkeleton.h"
#include "Platform/Physics/NxShape.h"

class NxStream;

// Convex cooking flags (NX_MF_FLIPNORMALS of NxTriangleMesh.h applies as well).
enum NxConvexFlags
{
    NX_CF_COMPUTE_CONVEX = 4, // compute the hull of the points (the triangles are not needed then)
};

// What the convex cooker reads: the caller's points (and, without NX_CF_COMPUTE_CONVEX, the hull's
// triangles).
struct NxConvexMeshDesc : NxSimpleTriangleMesh
{
};

class NxConvexMesh
{
public:
    virtual ~NxConvexMesh() = default;
    virtual NxU32 getNbVertices() const = 0;
    virtual NxU32 getNbTriangles() const = 0;
    // How many shapes use the mesh; the SDK refuses to release a mesh that shapes still use.
    virtual NxU32 getReferenceCount() const = 0;
};

struct NxConvexShapeDesc : NxShapeDesc
{
    NxConvexMesh* meshData = nullptr;
    NxU32 meshFlags = 0; // NX_MESH_SMOOTH_SPHERE_COLLISIONS (kept; contacts are the kit's own)

    NxConvexShapeDesc() : NxShapeDesc(NX_SHAPE_CONVEX) {}
    // A mesh and the common fields.
    bool isValid() const override;
};

// Writes the cooked hull into the stream; false (nothing written) when the points give no hull.
bool NxCookConvexMesh(const NxConvexMeshDesc& desc, NxStream& stream);
