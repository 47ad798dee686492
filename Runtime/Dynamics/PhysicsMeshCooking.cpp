// Physics fills the mesh's cooking table.
#include "Runtime/Dynamics/PhysicsMeshCooking.h"

#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxTriangleMesh.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Filters/Mesh/MeshPhysicsCooking.h"

namespace
{
// The mesh's description as the kit's (both carry the same values); the mesh's flag values are the kit's.
template <class Desc> Desc KitDescription(const MeshCookingDescription& description)
{
    // The copy is shallow: points and triangles still refer to the mesh's own arrays, so these
    // must stay in place until the cook call that receives the result has returned.
    Desc desc;
    desc.numVertices = description.numVertices;
    desc.numTriangles = description.numTriangles;
    desc.pointStrideBytes = description.pointStrideBytes;
    desc.triangleStrideBytes = description.triangleStrideBytes;
    desc.points = description.points;
    desc.triangles = description.triangles;
    desc.flags = description.flags;
    return desc;
}

// KitDescription copies the flags without translating them, so these values must stay equal. If
// either enumeration is renumbered, the build stops here instead of meshes being cooked with the
// wrong options.
static_assert((int)kMeshCookingFlipNormals == (int)NX_MF_FLIPNORMALS, "the mesh passes the kit's flag values");
static_assert((int)kMeshCookingComputeConvex == (int)NX_CF_COMPUTE_CONVEX, "the mesh passes the kit's flag values");
} // namespace

void InstallMeshPhysicsCooking()
{
    MeshPhysicsCooking& kit = GetMeshPhysicsCooking();
    // The stream starts with no data and belongs to the caller, who passes it to one of the cook
    // functions below as the output.
    kit.createMemoryStream = []() -> std::unique_ptr<NxStream> { return std::make_unique<MemoryStream>(nullptr, 0); };
    kit.cookTriangleMesh = [](const MeshCookingDescription& description, NxStream& out) {
        return NxCookTriangleMesh(KitDescription<NxTriangleMeshDesc>(description), out);
    };
    kit.cookConvexMesh = [](const MeshCookingDescription& description, NxStream& out) {
        return NxCookConvexMesh(KitDescription<NxConvexMeshDesc>(description), out);
    };
    // The SDK is looked up at each call and not captured, so the table never holds a pointer to a
    // released SDK. Without an SDK the caller gets a null mesh and must cope with it.
    kit.createTriangleMesh = [](NxStream& stream) -> NxTriangleMesh* {
        NxPhysicsSDK* sdk = GetPhysicsSDK();
        return sdk != nullptr ? sdk->createTriangleMesh(stream) : nullptr;
    };
    kit.createConvexMesh = [](NxStream& stream) -> NxConvexMesh* {
        NxPhysicsSDK* sdk = GetPhysicsSDK();
        return sdk != nullptr ? sdk->createConvexMesh(stream) : nullptr;
    };
    // A mesh released after the SDK has gone is skipped, since there is no SDK left to hand it to.
    kit.releaseTriangleMesh = [](NxTriangleMesh& mesh) {
        if (NxPhysicsSDK* sdk = GetPhysicsSDK())
            sdk->releaseTriangleMesh(mesh);
    };
    kit.releaseConvexMesh = [](NxConvexMesh& mesh) {
        if (NxPhysicsSDK* sdk = GetPhysicsSDK())
            sdk->releaseConvexMesh(mesh);
    };
}

void UninstallMeshPhysicsCooking()
{
    // Assigning a fresh table resets the seven entries together, so an entry added later is
    // emptied here too.
    GetMeshPhysicsCooking() = MeshPhysicsCooking();
}
