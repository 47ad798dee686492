// The kit's SDK object over Bullet: the parameters and the scenes.
#pragma once

#include "Platform/Physics/NxPhysicsSDK.h"

#include "Platform/Physics/NxCCDSkeleton.h"

#include <memory>
#include <vector>

// Forward declarations are enough for the owning lists below and keep Bullet's headers out of
// every file that includes this one.
class BulletConvexMesh;
class BulletHeightField;
class BulletScene;
class BulletTriangleMesh;

// Owns what it creates through the lists of unique pointers at the end, while callers deal in
// plain pointers and references to the kit's interfaces. The getNb counts are the sizes of those
// lists.
class BulletPhysicsSDK : public NxPhysicsSDK
{
public:
    BulletPhysicsSDK(NxUserAllocator* allocator, NxUserOutputStream* outputStream);
    // Defined out of line, where the scene, mesh and height field classes are complete: a unique
    // pointer cannot delete a type that is only declared here.
    ~BulletPhysicsSDK() override;

    bool setParameter(NxParameter parameter, NxReal value) override;
    NxReal getParameter(NxParameter parameter) const override;
    NxScene* createScene(const NxSceneDesc& desc) override;
    void releaseScene(NxScene& scene) override;
    NxU32 getNbScenes() const override { return (NxU32)m_Scenes.size(); }
    NxCCDSkeleton* createCCDSkeleton(const NxSimpleTriangleMesh& mesh) override;
    void releaseCCDSkeleton(NxCCDSkeleton& skeleton) override;
    NxU32 getNbCCDSkeletons() const override { return (NxU32)m_Skeletons.size(); }
    NxHeightField* createHeightField(const NxHeightFieldDesc& desc) override;
    void releaseHeightField(NxHeightField& heightField) override;
    NxU32 getNbHeightFields() const override { return (NxU32)m_HeightFields.size(); }
    NxTriangleMesh* createTriangleMesh(const NxStream& stream) override;
    void releaseTriangleMesh(NxTriangleMesh& mesh) override;
    NxU32 getNbTriangleMeshes() const override { return (NxU32)m_TriangleMeshes.size(); }
    NxConvexMesh* createConvexMesh(const NxStream& stream) override;
    void releaseConvexMesh(NxConvexMesh& mesh) override;
    NxU32 getNbConvexMeshes() const override { return (NxU32)m_ConvexMeshes.size(); }
    void release() override;

    // A message to the output stream (nothing without one).
    void Report(NxErrorCode code, const char* message) const;

private:
    // May be null, in which case Report has nowhere to write.
    NxUserOutputStream* m_OutputStream;
    // One slot for each parameter number, so an index must stay below NX_PARAMS_NUM_VALUES.
    float m_Parameters[NX_PARAMS_NUM_VALUES];
    std::vector<std::unique_ptr<BulletScene>> m_Scenes;
    // Held by the kit's own type, complete through the include above, unlike the Bullet classes.
    std::vector<std::unique_ptr<NxCCDSkeleton>> m_Skeletons;
    // After the scenes, whose shapes use them.
    std::vector<std::unique_ptr<BulletHeightField>> m_HeightFields;
    std::vector<std::unique_ptr<BulletTriangleMesh>> m_TriangleMeshes;
    std::vector<std::unique_ptr<BulletConvexMesh>> m_ConvexMeshes;
};

// The factory NxCreatePhysicsSDK uses unless a test installed another.
NxPhysicsSDK* CreateBulletPhysicsSDK(NxU32 sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* outputStream,
                                     const NxPhysicsSDKDesc& desc, NxSDKCreateError* errorCode);
