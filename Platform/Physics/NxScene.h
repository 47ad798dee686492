// Kit scenes: actors, materials, the 32 x 32 group-collision matrix, actor-group pair flags,
// timing and the simulate / fetchResults step with its reports.
#pragma once

#include "Platform/Physics/NxFoundation.h"
#include "Platform/Physics/NxQueries.h"

class NxActor;
class NxJoint;
class NxMaterial;
class NxPhysicsSDK;
class NxShape;
class NxUserContactReport;
class NxUserNotify;
class NxUserTriggerReport;
struct NxActorDesc;
struct NxJointDesc;
struct NxMaterialDesc;

// Scene flags.
enum NxSceneFlag
{
    NX_SF_DISABLE_SSE = 1,
    NX_SF_SIMULATE_SEPARATE_THREAD = 4, // the kit here always simulates on the calling thread
};

struct NxSceneDesc
{
    Vector3f gravity{0, 0, 0};
    NxReal maxTimestep = 1.0F / 60.0F;
    NxU32 maxIter = 8;
    NxTimeStepMethod timeStepMethod = NX_TIMESTEP_FIXED;
    NxU32 flags = NX_SF_SIMULATE_SEPARATE_THREAD;
    NxUserTriggerReport* userTriggerReport = nullptr;
    NxUserContactReport* userContactReport = nullptr;
    NxUserNotify* userNotify = nullptr;

    bool isValid() const;
};

class NxScene
{
public:
    virtual ~NxScene() = default;

    virtual NxPhysicsSDK& getPhysicsSDK() const = 0;
    virtual void setGravity(const Vector3f& gravity) = 0;
    virtual Vector3f getGravity() const = 0;
    // Kept for the engine's own reading: simulate always advances by exactly the time it is given.
    virtual void setTiming(NxReal maxTimestep, NxU32 maxIter, NxTimeStepMethod method) = 0;
    virtual void getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method) const = 0;

    // ---- Actors. ----
    // A new actor from a valid description, or null (reported to the output stream).
    virtual NxActor* createActor(const NxActorDesc& desc) = 0;
    virtual void releaseActor(NxActor& actor) = 0;
    virtual NxU32 getNbActors() const = 0;
    virtual NxU32 getNbStaticShapes() const = 0;
    virtual NxU32 getNbDynamicShapes() const = 0;
    virtual NxU32 getNbJoints() const = 0;

    // ---- Joints. ----
    // A new joint of the description's kind from a valid description, or null (reported to the
    // output stream). Releasing an actor takes it out of its joints, which become unbound.
    virtual NxJoint* createJoint(const NxJointDesc& desc) = 0;
    virtual void releaseJoint(NxJoint& joint) = 0;

    // ---- Materials. Index 0 is the default material; it is never released. ----
    virtual NxMaterial* createMaterial(const NxMaterialDesc& desc) = 0;
    virtual void releaseMaterial(NxMaterial& material) = 0;
    virtual NxMaterial* getMaterialFromIndex(NxU16 index) = 0; // null for an unused index
    virtual NxU32 getNbMaterials() const = 0;

    // ---- Filtering and reports. ----
    // Whether shapes of collision groups 0 ... 31 collide (symmetric; all pairs collide at first).
    virtual void setGroupCollisionFlag(NxU16 group1, NxU16 group2, bool enable) = 0;
    virtual bool getGroupCollisionFlag(NxU16 group1, NxU16 group2) const = 0;
    // Contact-report events for actors of two actor groups (symmetric; none at first).
    virtual void setActorGroupPairFlags(NxU16 group1, NxU16 group2, NxU32 flags) = 0;
    virtual NxU32 getActorGroupPairFlags(NxU16 group1, NxU16 group2) const = 0;
    // NX_IGNORE_PAIR: the two shapes never touch (no effect on other pairs of their actors).
    virtual void setShapePairFlags(NxShape& shape1, NxShape& shape2, NxU32 flags) = 0;
    virtual NxU32 getShapePairFlags(NxShape& shape1, NxShape& shape2) const = 0;
    virtual void setUserTriggerReport(NxUserTriggerReport* report) = 0;
    virtual NxUserTriggerReport* getUserTriggerReport() const = 0;
    virtual void setUserContactReport(NxUserContactReport* report) = 0;
    virtual NxUserContactReport* getUserContactReport() const = 0;
    virtual void setUserNotify(NxUserNotify* notify) = 0;
    virtual NxUserNotify* getUserNotify() const = 0;

    // ---- Queries. Only shapes whose group's bit is set in the groups mask take part; rays pass
    // shapes with NX_SF_DISABLE_RAYCASTING. Distances are along unit directions. ----
    // The closest shape the ray meets within the distance (null for none), with its hit.
    virtual NxShape* raycastClosestShape(const NxRay& ray, NxShapesType types, NxRaycastHit& hit, NxU32 groups,
                                         NxReal maxDist) const = 0;
    virtual bool raycastAnyShape(const NxRay& ray, NxShapesType types, NxU32 groups, NxReal maxDist) const = 0;
    // Every shape the ray meets, in no particular order; answers the number reported.
    virtual NxU32 raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, NxShapesType types, NxU32 groups,
                                   NxReal maxDist) const = 0;
    // The capsule moved by the motion: the closest hit, or every hit with NX_SF_ALL_HITS, at most
    // count of them into hits; answers how many were written.
    virtual NxU32 linearCapsuleSweep(const NxCapsule& capsule, const Vector3f& motion, NxU32 flags, void* userData,
                                     NxU32 count, NxSweepQueryHit* hits, NxU32 groups) const = 0;
    // The shapes whose world bounds meet the sphere, handed to the report in batches (with accurate,
    // only those the sphere itself meets); answers the number of shapes reported.
    virtual NxU32 overlapSphereShapes(const NxSphere& sphere, NxShapesType types, NxUserShapeReport& report,
                                      NxU32 groups, bool accurate) const = 0;
    // Whether any shape meets the sphere or capsule itself.
    virtual bool checkOverlapSphere(const NxSphere& sphere, NxShapesType types, NxU32 groups) const = 0;
    virtual bool checkOverlapCapsule(const NxCapsule& capsule, NxShapesType types, NxU32 groups) const = 0;

    // ---- Stepping. simulate advances the scene by exactly the time given (0 moves nothing);
    // fetchResults then delivers the step's reports. ----
    virtual void simulate(NxReal elapsedTime) = 0;
    virtual bool checkResults(NxSimulationStatus status, bool block = false) = 0;
    virtual bool fetchResults(NxSimulationStatus status, bool block = false) = 0;
    virtual void flushStream() = 0;
    virtual void flushCaches() = 0;
    // Whether any dynamic actor (a kinematic one included) may be awake: false only when every one
    // of them sleeps. A scene that cannot tell answers true.
    virtual bool hasAwakeBodies() const { return true; }
};
