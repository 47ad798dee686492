// Kit triangle meshes: cooked from the caller's points and triangles into a stream, made from such a
// stream by the SDK and shared by the triangle-mesh shapes built on them (static or kinematic actors
// only), and the description of such a shape.
#pragma once

#include "Platform/Physics/NxCCDSkeleton.h"
#include "Platform/Physics/NxShape.h"

class NxStream;

// Cooking flags of triangle and convex meshes.
enum NxMeshFlags
{
    NX_MF_FLIPNORMALS = 1, // the triangles' winding is reversed
};

// What the cooker reads: the caller's arrays (three floats per point, three 32-bit indices per triangle
// unless NX_MF_16_BIT_INDICES).
struct NxTriangleMeshDesc : NxSimpleTriangleMesh
{
};

class NxTriangleMesh
{
public:
    virtual ~NxTriangleMesh() = default;
    virtual NxU32 getNbVertices() const = 0;
    virtual NxU32 getNbTriangles() const = 0;
    // How many shapes use the mesh; the SDK refuses to release a mesh that shapes still use.
    virtual NxU32 getReferenceCount() const = 0;
};

struct NxTriangleMeshShapeDesc : NxShapeDesc
{
    NxTriangleMesh* meshData = nullptr;
    NxU32 meshFlags = 0;      // NX_MESH_SMOOTH_SPHERE_COLLISIONS (kept; contacts are the kit's own)
    NxU32 meshPagingMode = 0; // kept; the whole mesh is always resident

    NxTriangleMeshShapeDesc() : NxShapeDesc(NX_SHAPE_MESH) {}
    // A mesh and the common fields.
    bool isValid() const override;
};

// Writes the cooked mesh into the stream; false (nothing written) when the description is not valid.
bool NxCookTriangleMesh(const NxTriangleMeshDesc& desc, NxStream& stream);
