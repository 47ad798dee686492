// MeshPhysicsCooking: what the mesh needs of the physics kit to turn its collision triangles into
// physics meshes: the kit's triangle-mesh and convex-mesh cookers writing into a memory stream, the
// SDK's creation of a mesh from such a stream, and its release. Physics sits above the mesh and fills
// this table when it starts; while a slot is empty the mesh cooks nothing (no physics mesh).
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <memory>

class NxConvexMesh;
class NxStream;
class NxTriangleMesh;

// The cooking descriptor handed to the kit's cookers (its triangle-mesh and convex-mesh descriptors
// carry the same values).
struct MeshCookingDescription
{
    UInt32 numVertices = 0;
    UInt32 numTriangles = 0;
    UInt32 pointStrideBytes = 12;
    UInt32 triangleStrideBytes = 12;
    const void* points = nullptr;    // numVertices x three floats
    const void* triangles = nullptr; // numTriangles x three UInt32
    UInt32 flags = 0;
};

// Convex flags: 4 compute the hull; triangle and convex: 1 flip the normals.
enum
{
    kMeshCookingFlipNormals = 1,
    kMeshCookingComputeConvex = 4,
};

struct MeshPhysicsCooking
{
    // A new empty memory stream (the kit's growable stream in memory).
    std::unique_ptr<NxStream> (*createMemoryStream)() = nullptr;
    // Write the cooked mesh into the stream; false when cooking fails.
    bool (*cookTriangleMesh)(const MeshCookingDescription& description, NxStream& out) = nullptr;
    bool (*cookConvexMesh)(const MeshCookingDescription& description, NxStream& out) = nullptr;
    // A new physics mesh read from a cooked stream, or null when the stream holds no valid mesh.
    NxTriangleMesh* (*createTriangleMesh)(NxStream& stream) = nullptr;
    NxConvexMesh* (*createConvexMesh)(NxStream& stream) = nullptr;
    void (*releaseTriangleMesh)(NxTriangleMesh& mesh) = nullptr;
    void (*releaseConvexMesh)(NxConvexMesh& mesh) = nullptr;
};

MeshPhysicsCooking& GetMeshPhysicsCooking();
