// libFuzzer entry of the cooked-mesh reader: the first byte picks the kind (even: triangle mesh, odd:
// convex mesh), the rest is the cooked stream. A mesh that reads is used as a shape: on a static actor
// (a kinematic body for a hull), hit by a ray and a sphere test, with a box falling onto it for a few
// steps; then everything is released.
#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxTriangleMesh.h"
#include "fuzz/CookedMesh/CookedByteStream.h"

#include <cstdint>

namespace
{
class QuietOutput : public NxUserOutputStream
{
public:
    void reportError(NxErrorCode, const char*, const char*, int) override {}
    NxAssertResponse reportAssertViolation(const char*, const char*, int) override { return NX_AR_CONTINUE; }
    void print(const char*) override {}
};

QuietOutput gOutput;

void UseShape(NxPhysicsSDK& sdk, NxShapeDesc& shape, bool convex)
{
    NxSceneDesc sceneDesc;
    sceneDesc.gravity = Vector3f(0, -9.81F, 0);
    NxScene* scene = sdk.createScene(sceneDesc);
    if (scene == nullptr)
        return;
    NxBodyDesc kinematic;
    kinematic.flags = NX_BF_KINEMATIC;
    kinematic.mass = 1.0F;
    NxActorDesc meshActor;
    meshActor.shapes.push_back(&shape);
    meshActor.body = convex ? &kinematic : nullptr;
    scene->createActor(meshActor);

    NxBoxShapeDesc box;
    box.dimensions = Vector3f(0.25F, 0.25F, 0.25F);
    NxBodyDesc body;
    NxActorDesc falling;
    falling.shapes.push_back(&box);
    falling.body = &body;
    falling.density = 1.0F;
    falling.globalPose.t = Vector3f(0.1F, 3.0F, 0.2F);
    scene->createActor(falling);

    NxRay ray;
    ray.orig = Vector3f(0.1F, 10.0F, 0.2F);
    ray.dir = Vector3f(0, -1, 0);
    NxRaycastHit hit;
    scene->raycastClosestShape(ray, NX_ALL_SHAPES, hit, 0xFFFFFFFFu, 100.0F);
    NxSphere sphere;
    sphere.center = Vector3f(0, 0, 0);
    sphere.radius = 0.5F;
    scene->checkOverlapSphere(sphere, NX_ALL_SHAPES, 0xFFFFFFFFu);
    for (int step = 0; step < 4; ++step)
    {
        scene->simulate(1.0F / 60.0F);
        scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
    }
    sdk.releaseScene(*scene);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &gOutput);
    if (sdk == nullptr)
        return 0;
    const bool convex = (data[0] & 1) != 0;
    CookedByteStream stream(data + 1, size - 1);
    if (convex)
    {
        if (NxConvexMesh* mesh = sdk->createConvexMesh(stream))
        {
            NxConvexShapeDesc shape;
            shape.meshData = mesh;
            UseShape(*sdk, shape, true);
            sdk->releaseConvexMesh(*mesh);
        }
    }
    else if (NxTriangleMesh* mesh = sdk->createTriangleMesh(stream))
    {
        NxTriangleMeshShapeDesc shape;
        shape.meshData = mesh;
        UseShape(*sdk, shape, false);
        sdk->releaseTriangleMesh(*mesh);
    }
    return 0;
}
