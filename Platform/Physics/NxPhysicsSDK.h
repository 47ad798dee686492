// The kit's SDK object: parameters, scenes and the one entry point that creates it (over Bullet,
// or whatever factory a test installs), with the cooking library's start and end.
#pragma once

#include "Platform/Physics/NxFoundation.h"

class NxCCDSkeleton;
class NxConvexMesh;
class NxHeightField;
class NxStream;
class NxTriangleMesh;
class NxScene;
struct NxHeightFieldDesc;
struct NxSceneDesc;
struct NxSimpleTriangleMesh;

// The kit version the engine asks for: 2.8.3.
const NxU32 NX_PHYSICS_SDK_VERSION = 34079488;

struct NxPhysicsSDKDesc
{
    NxU32 hwPageSize = 65536;
    NxU32 hwMaxPages = 256;
    NxU32 hwConvexMax = 2048;
    NxU32 cookerThreadMask = 0;
    NxU32 flags = 0;
    NxU32 gpuHeapSize = 32;
    NxU32 meshCacheSize = 0;

    bool isValid() const { return hwPageSize > 0; }
};

// Why creation failed (the last argument of NxCreatePhysicsSDK).
enum NxSDKCreateError
{
    NXCE_NO_ERROR = 0,
    NXCE_PHYSX_NOT_FOUND = 1,
    NXCE_WRONG_VERSION = 2,
    NXCE_DESCRIPTOR_INVALID = 3,
    NXCE_CONNECTION_ERROR = 4,
    NXCE_RESET_ERROR = 5,
    NXCE_IN_USE_ERROR = 6,
};

// Defaults of the parameters the engine reads back.
const NxReal kNxDefaultSkinWidth = 0.025F;
const NxReal kNxDefaultSleepLinearVelocity = 0.15F;
const NxReal kNxDefaultSleepAngularVelocity = 0.14F;
const NxReal kNxDefaultBounceThreshold = -2.0F;
const NxReal kNxDefaultMaxAngularVelocity = 7.0F;

class NxPhysicsSDK
{
public:
    virtual ~NxPhysicsSDK() = default;

    // Unknown parameters are refused (reported) and read back as 0.
    virtual bool setParameter(NxParameter parameter, NxReal value) = 0;
    virtual NxReal getParameter(NxParameter parameter) const = 0;

    // A new scene (null when the description is not valid); the SDK owns it until releaseScene.
    virtual NxScene* createScene(const NxSceneDesc& desc) = 0;
    virtual void releaseScene(NxScene& scene) = 0;
    virtual NxU32 getNbScenes() const = 0;

    // A skeleton copied from the mesh (null, reported, when the mesh is not valid); the SDK owns it
    // until releaseCCDSkeleton.
    virtual NxCCDSkeleton* createCCDSkeleton(const NxSimpleTriangleMesh& mesh) = 0;
    virtual void releaseCCDSkeleton(NxCCDSkeleton& skeleton) = 0;
    virtual NxU32 getNbCCDSkeletons() const = 0;
    // A new height field (null when the description is not valid or the kit has none); the SDK
    // owns it until releaseHeightField, which refuses (reported) while shapes use it.
    virtual NxHeightField* createHeightField(const NxHeightFieldDesc&) { return nullptr; }
    virtual void releaseHeightField(NxHeightField&) {}
    virtual NxU32 getNbHeightFields() const { return 0; }
    // Meshes read from cooked streams (null, reported, when the stream holds no valid mesh of the
    // kind); the SDK owns them until their release, which refuses (reported) while shapes use them.
    virtual NxTriangleMesh* createTriangleMesh(const NxStream&) { return nullptr; }
    virtual void releaseTriangleMesh(NxTriangleMesh&) {}
    virtual NxU32 getNbTriangleMeshes() const { return 0; }
    virtual NxConvexMesh* createConvexMesh(const NxStream&) { return nullptr; }
    virtual void releaseConvexMesh(NxConvexMesh&) {}
    virtual NxU32 getNbConvexMeshes() const { return 0; }

    // Releases the SDK and every scene it still has.
    virtual void release() = 0;
};

// The SDK, or null (with the reason in errorCode when given) when the version is not the one this
// kit implements or the description is not valid. One SDK exists at a time; a second call answers
// the same object. Messages of the kit go to outputStream.
NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* outputStream,
                                 const NxPhysicsSDKDesc& desc = NxPhysicsSDKDesc(), NxSDKCreateError* errorCode = nullptr);

// What NxCreatePhysicsSDK calls; tests install a recording kit here (null restores Bullet's).
typedef NxPhysicsSDK* (*NxPhysicsSDKFactory)(NxU32 sdkVersion, NxUserAllocator* allocator,
                                             NxUserOutputStream* outputStream, const NxPhysicsSDKDesc& desc,
                                             NxSDKCreateError* errorCode);
void SetPhysicsSDKFactory(NxPhysicsSDKFactory factory);

// The cooking library: started once with the output stream for its messages; false when it cannot
// start (or when a test asked it to refuse).
bool NxInitCooking(NxUserAllocator* allocator, NxUserOutputStream* outputStream);
void NxCloseCooking();
void SetCookingRefusedForTests(bool refused);
