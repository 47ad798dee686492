// A recording fake of the rigid-body kit layer: every call the engine makes is logged, every value
// kept, so engine code is tested against the calls and values it must hand the kit. Installed in
// place of Bullet through SetPhysicsSDKFactory.
#pragma once

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxCCDSkeleton.h"
#include "Platform/Physics/NxMaterial.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Stands in for the kit by implementing its Nx interfaces over plain stored values. Ownership runs
// downwards: the SDK holds scenes and skeletons, a scene holds actors and materials, an actor
// holds its shapes. Materials, shapes, actors and scenes hold a reference back to their owner, so
// none may outlive it. A test installs the kit, lets the engine create an SDK, and then reads the
// log or looks at the objects directly. Setters with their body here just store the value and log
// nothing, so they are checked through the matching getter.
class RecordingScene;

// The whole state is one descriptor: the property getters read single fields of m_Desc, so they
// agree with what saveToDesc and Desc() give. A new property needs no field of its own if the
// descriptor already carries it.
class RecordingMaterial : public NxMaterial
{
public:
    RecordingMaterial(RecordingScene& scene, int index, const NxMaterialDesc& desc);
    int getMaterialIndex() const override { return m_Index; }
    void loadFromDesc(const NxMaterialDesc& desc) override;
    // Copies the whole descriptor, so anything the caller had filled in beforehand is overwritten.
    void saveToDesc(NxMaterialDesc& desc) const override { desc = m_Desc; }
    void setDynamicFriction(NxReal v) override;
    NxReal getDynamicFriction() const override { return m_Desc.dynamicFriction; }
    void setStaticFriction(NxReal v) override;
    NxReal getStaticFriction() const override { return m_Desc.staticFriction; }
    void setRestitution(NxReal v) override;
    NxReal getRestitution() const override { return m_Desc.restitution; }
    void setDynamicFrictionV(NxReal v) override;
    NxReal getDynamicFrictionV() const override { return m_Desc.dynamicFrictionV; }
    void setStaticFrictionV(NxReal v) override;
    NxReal getStaticFrictionV() const override { return m_Desc.staticFrictionV; }
    void setDirOfAnisotropy(const Vector3f& d) override;
    Vector3f getDirOfAnisotropy() const override { return m_Desc.dirOfAnisotropy; }
    void setFlags(NxU32 flags) override;
    NxU32 getFlags() const override { return m_Desc.flags; }
    void setFrictionCombineMode(NxCombineMode mode) override;
    NxCombineMode getFrictionCombineMode() const override { return m_Desc.frictionCombineMode; }
    void setRestitutionCombineMode(NxCombineMode mode) override;
    NxCombineMode getRestitutionCombineMode() const override { return m_Desc.restitutionCombineMode; }

    const NxMaterialDesc& Desc() const { return m_Desc; }

private:
    void Log(const std::string& call) const;
    // The scene owns its materials through unique_ptr and destroys them with itself, which keeps
    // this reference valid for the material's life. A reference member also means a material
    // cannot be assigned over another.
    RecordingScene& m_Scene;
    // No setter changes it after construction. Shapes refer to a material by this number as an
    // NxU16, not by pointer.
    int m_Index;
    NxMaterialDesc m_Desc;
};

class RecordingActor;

// One class plays every shape kind: m_Type decides which of the three specific interfaces it
// admits to. With several base classes, the NxBoxShape part may lie at another address than the
// NxShape part, so go through isBox, isSphere or isCapsule and do not reinterpret an NxShape
// pointer.
class RecordingShape : public NxShape, public NxBoxShape, public NxSphereShape, public NxCapsuleShape
{
public:
    RecordingShape(RecordingActor& actor, const NxShapeDesc& desc);
    NxActor& getActor() const override;
    NxShapeType getType() const override { return m_Type; }
    // The conversion of this to the base pointer makes any address adjustment needed. A shape of
    // type NX_SHAPE_SPHERE answers null here and from isCapsule, and itself from isSphere; a type
    // that is none of the three answers null from all of them.
    NxBoxShape* isBox() override { return m_Type == NX_SHAPE_BOX ? this : nullptr; }
    NxSphereShape* isSphere() override { return m_Type == NX_SHAPE_SPHERE ? this : nullptr; }
    NxCapsuleShape* isCapsule() override { return m_Type == NX_SHAPE_CAPSULE ? this : nullptr; }
    void setLocalPose(const NxMat34& pose) override { m_LocalPose = pose; }
    NxMat34 getLocalPose() const override { return m_LocalPose; }
    void setGlobalPose(const NxMat34& pose) override;
    NxMat34 getGlobalPose() const override;
    void setGroup(NxU16 group) override { m_Group = group; }
    NxU16 getGroup() const override { return m_Group; }
    void setMaterial(NxU16 index) override { m_Material = index; }
    NxU16 getMaterial() const override { return m_Material; }
    // The cast comes before the complement so that the mask is unsigned and as wide as m_Flags.
    // With m_Flags at 5, clearing flag 4 gives 5 & ~4 = 1, and setting it again gives 1 | 4 = 5.
    // Repeating either call changes nothing.
    void setFlag(NxShapeFlag flag, bool value) override { m_Flags = value ? (m_Flags | flag) : (m_Flags & ~(NxU32)flag); }
    // True when at least one bit is shared, so a value with several bits set does not test for all
    // of them.
    bool getFlag(NxShapeFlag flag) const override { return (m_Flags & flag) != 0; }
    NxU32 getFlags() const override { return m_Flags; }
    void getWorldBounds(Vector3f& minimum, Vector3f& maximum) const override;
    NxCCDSkeleton* getCCDSkeleton() const override { return m_CCDSkeleton; }
    // Queries meet nothing here; they are logged.
    bool raycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const override;
    bool checkOverlapSphere(const NxSphere& sphere) const override;
    void setDimensions(const Vector3f& d) override { m_Dimensions = d; }
    Vector3f getDimensions() const override { return m_Dimensions; }
    void setRadius(NxReal r) override { m_Radius = r; }
    NxReal getRadius() const override { return m_Radius; }
    void setHeight(NxReal h) override { m_Height = h; }
    NxReal getHeight() const override { return m_Height; }

private:
    RecordingActor& m_Actor;
    NxShapeType m_Type;
    // The one pose a shape holds. There is no field for a global pose, so a moved actor leaves no
    // stale copy here.
    NxMat34 m_LocalPose;
    NxU16 m_Group;
    NxU16 m_Material;
    NxU32 m_Flags;
    // Each shape has all three size members whatever its type, and the size setters do not look at
    // m_Type. The radius is a single value shared by the sphere and capsule interfaces.
    Vector3f m_Dimensions{0, 0, 0};
    NxReal m_Radius = 0.0F;
    NxReal m_Height = 0.0F;
    // A plain pointer that the shape does not free: skeletons are owned by the SDK's list.
    NxCCDSkeleton* m_CCDSkeleton = nullptr;
};

// Keeps what it is told; forces and moves are logged and stored, nothing is simulated.
class RecordingActor : public NxActor
{
public:
    RecordingActor(RecordingScene& scene, const NxActorDesc& desc);
    NxScene& getScene() const override;
    bool isDynamic() const override { return m_Dynamic; }
    NxShape* createShape(const NxShapeDesc& desc) override;
    void releaseShape(NxShape& shape) override;
    NxU32 getNbShapes() const override { return (NxU32)m_ShapeList.size(); }
    // Points into the vector's own storage, so creating or releasing a shape can invalidate it;
    // fetch it again together with getNbShapes after such a call. An actor without shapes gives
    // null and a count of 0.
    NxShape* const* getShapes() const override { return m_ShapeList.empty() ? nullptr : m_ShapeList.data(); }
    void setGroup(NxU16 group) override;
    NxU16 getGroup() const override { return m_Group; }
    void raiseActorFlag(NxActorFlag flag) override { m_ActorFlags |= flag; }
    void clearActorFlag(NxActorFlag flag) override { m_ActorFlags &= ~(NxU32)flag; }
    bool readActorFlag(NxActorFlag flag) const override { return (m_ActorFlags & flag) != 0; }
    // Body flags are kept in the body descriptor and actor flags in m_ActorFlags, so equal bit
    // values in the two enums do not disturb each other.
    void raiseBodyFlag(NxBodyFlag flag) override { m_Body.flags |= flag; }
    void clearBodyFlag(NxBodyFlag flag) override { m_Body.flags &= ~(NxU32)flag; }
    bool readBodyFlag(NxBodyFlag flag) const override { return (m_Body.flags & flag) != 0; }
    void setGlobalPose(const NxMat34& pose) override;
    void setGlobalPosition(const Vector3f& position) override;
    void setGlobalOrientation(const Matrix3x3f& orientation) override;
    void setGlobalOrientationQuat(const Quaternionf& orientation) override;
    NxMat34 getGlobalPose() const override { return m_Pose; }
    Vector3f getGlobalPosition() const override { return m_Pose.t; }
    Matrix3x3f getGlobalOrientation() const override { return m_Pose.M; }
    // Worked out from the stored matrix at each call, not kept from the setter. A quaternion and
    // its negation describe the same rotation, so a comparison with the one that was set should
    // allow for the sign and for rounding.
    Quaternionf getGlobalOrientationQuat() const override { return m_Pose.GetQuat(); }
    void moveGlobalPose(const NxMat34& pose) override;
    void moveGlobalPosition(const Vector3f& position) override;
    void moveGlobalOrientation(const Matrix3x3f& orientation) override;
    void moveGlobalOrientationQuat(const Quaternionf& orientation) override;
    void setMass(NxReal mass) override;
    NxReal getMass() const override { return m_Body.mass; }
    void setMassSpaceInertiaTensor(const Vector3f& inertia) override { m_Body.massSpaceInertia = inertia; }
    Vector3f getMassSpaceInertiaTensor() const override { return m_Body.massSpaceInertia; }
    void setCMassOffsetLocalPosition(const Vector3f& p) override { m_Body.massLocalPose.t = p; }
    void setCMassOffsetLocalOrientation(const Matrix3x3f& m) override { m_Body.massLocalPose.M = m; }
    Vector3f getCMassLocalPosition() const override { return m_Body.massLocalPose.t; }
    Matrix3x3f getCMassLocalOrientation() const override { return m_Body.massLocalPose.M; }
    // Composes the actor's pose with the mass frame and takes the translation, so the offset turns
    // with the actor. An unrotated actor at (10, 0, 0) with a local offset of (0, 1, 0) gives (10,
    // 1, 0).
    Vector3f getCMassGlobalPosition() const override { return (m_Pose * m_Body.massLocalPose).t; }
    bool updateMassFromShapes(NxReal density, NxReal totalMass) override;
    void setLinearDamping(NxReal d) override { m_Body.linearDamping = d; }
    NxReal getLinearDamping() const override { return m_Body.linearDamping; }
    void setAngularDamping(NxReal d) override { m_Body.angularDamping = d; }
    NxReal getAngularDamping() const override { return m_Body.angularDamping; }
    // Leaves m_Sleeping as it was: setting a velocity here does not wake the actor.
    void setLinearVelocity(const Vector3f& v) override { m_Body.linearVelocity = v; }
    Vector3f getLinearVelocity() const override { return m_Body.linearVelocity; }
    void setAngularVelocity(const Vector3f& v) override { m_Body.angularVelocity = v; }
    Vector3f getAngularVelocity() const override { return m_Body.angularVelocity; }
    void setMaxAngularVelocity(NxReal v) override { m_Body.maxAngularVelocity = v; }
    NxReal getMaxAngularVelocity() const override { return m_Body.maxAngularVelocity; }
    void setSolverIterationCount(NxU32 n) override { m_Body.solverIterationCount = n; }
    NxU32 getSolverIterationCount() const override { return m_Body.solverIterationCount; }
    void setSleepLinearVelocity(NxReal v) override { m_Body.sleepLinearVelocity = v; }
    NxReal getSleepLinearVelocity() const override { return m_Body.sleepLinearVelocity; }
    void setSleepAngularVelocity(NxReal v) override { m_Body.sleepAngularVelocity = v; }
    NxReal getSleepAngularVelocity() const override { return m_Body.sleepAngularVelocity; }
    // The point is ignored and spin adds nothing: with linear velocity (1, 0, 0) and angular
    // velocity (0, 0, 2), every point answers (1, 0, 0). A test that needs the contribution of
    // rotation cannot get it from this actor.
    Vector3f getPointVelocity(const Vector3f&) const override { return m_Body.linearVelocity; }
    Vector3f getLocalPointVelocity(const Vector3f&) const override { return m_Body.linearVelocity; }
    void addForce(const Vector3f& f, NxForceMode mode, bool wakeUp) override;
    void addLocalForce(const Vector3f& f, NxForceMode mode, bool wakeUp) override;
    void addTorque(const Vector3f& t, NxForceMode mode, bool wakeUp) override;
    void addLocalTorque(const Vector3f& t, NxForceMode mode, bool wakeUp) override;
    void addForceAtPos(const Vector3f& f, const Vector3f& p, NxForceMode mode, bool wakeUp) override;
    bool isSleeping() const override { return m_Sleeping; }
    void wakeUp(NxReal counter) override;
    void putToSleep() override;
    bool saveBodyToDesc(NxBodyDesc& desc) const override;
    NxU32 linearSweep(const Vector3f& motion, NxU32 flags, void* userData, NxU32 count, NxSweepQueryHit* hits) override;

    // Public, unlike the material's: a shape has no Log and no scene reference, just its actor to
    // go through.
    void Log(const std::string& call) const;
    NxU32 Id() const { return m_Id; }

private:
    RecordingScene& m_Scene;
    NxU32 m_Id;
    bool m_Dynamic;
    // Present for static actors too, so the mass, damping and velocity accessors work without
    // checking m_Dynamic.
    NxBodyDesc m_Body;
    NxMat34 m_Pose;
    NxU16 m_Group;
    NxU32 m_ActorFlags;
    bool m_Sleeping = false;
    std::vector<std::unique_ptr<RecordingShape>> m_Shapes;
    // The same shapes as m_Shapes, kept a second time because getShapes must hand out an array of
    // NxShape pointers and an array of unique_ptr cannot serve as one. Both lists have to change
    // together when a shape is created or released.
    std::vector<NxShape*> m_ShapeList;
};

class RecordingSDK;

class RecordingScene : public NxScene
{
public:
    RecordingScene(RecordingSDK& sdk, const NxSceneDesc& desc, int id);
    NxPhysicsSDK& getPhysicsSDK() const override;
    void setGravity(const Vector3f& gravity) override;
    Vector3f getGravity() const override { return m_Gravity; }
    void setTiming(NxReal maxTimestep, NxU32 maxIter, NxTimeStepMethod method) override;
    void getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method) const override;
    NxActor* createActor(const NxActorDesc& desc) override;
    void releaseActor(NxActor& actor) override;
    NxU32 getNbActors() const override { return (NxU32)m_Actors.size(); }
    NxU32 getNbStaticShapes() const override;
    NxU32 getNbDynamicShapes() const override;
    NxU32 getNbJoints() const override { return m_JointCount; }
    // Joints are tested over the real kit: the recording scene refuses them.
    NxJoint* createJoint(const NxJointDesc&) override;
    // Does not lower m_JointCount: the count stays as it is until SetJointCount changes it.
    void releaseJoint(NxJoint&) override {}
    NxMaterial* createMaterial(const NxMaterialDesc& desc) override;
    void releaseMaterial(NxMaterial& material) override;
    NxMaterial* getMaterialFromIndex(NxU16 index) override;
    NxU32 getNbMaterials() const override;
    void setGroupCollisionFlag(NxU16 group1, NxU16 group2, bool enable) override;
    bool getGroupCollisionFlag(NxU16 group1, NxU16 group2) const override;
    void setActorGroupPairFlags(NxU16 group1, NxU16 group2, NxU32 flags) override;
    NxU32 getActorGroupPairFlags(NxU16 group1, NxU16 group2) const override;
    void setShapePairFlags(NxShape& shape1, NxShape& shape2, NxU32 flags) override;
    NxU32 getShapePairFlags(NxShape& shape1, NxShape& shape2) const override;
    void setUserTriggerReport(NxUserTriggerReport* report) override;
    NxUserTriggerReport* getUserTriggerReport() const override { return m_TriggerReport; }
    void setUserContactReport(NxUserContactReport* report) override;
    NxUserContactReport* getUserContactReport() const override { return m_ContactReport; }
    void setUserNotify(NxUserNotify* notify) override;
    NxUserNotify* getUserNotify() const override { return m_Notify; }
    // Queries are logged with their arguments and meet nothing.
    NxShape* raycastClosestShape(const NxRay& ray, NxShapesType types, NxRaycastHit& hit, NxU32 groups,
                                 NxReal maxDist) const override;
    bool raycastAnyShape(const NxRay& ray, NxShapesType types, NxU32 groups, NxReal maxDist) const override;
    NxU32 raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, NxShapesType types, NxU32 groups,
                           NxReal maxDist) const override;
    NxU32 linearCapsuleSweep(const NxCapsule& capsule, const Vector3f& motion, NxU32 flags, void* userData, NxU32 count,
                             NxSweepQueryHit* hits, NxU32 groups) const override;
    NxU32 overlapSphereShapes(const NxSphere& sphere, NxShapesType types, NxUserShapeReport& report, NxU32 groups,
                              bool accurate) const override;
    bool checkOverlapSphere(const NxSphere& sphere, NxShapesType types, NxU32 groups) const override;
    bool checkOverlapCapsule(const NxCapsule& capsule, NxShapesType types, NxU32 groups) const override;
    void simulate(NxReal elapsedTime) override;
    // Reports the results as ready whatever is asked, so a caller that polls before fetchResults
    // never waits.
    bool checkResults(NxSimulationStatus, bool) override { return true; }
    bool fetchResults(NxSimulationStatus status, bool block) override;
    void flushStream() override;
    void flushCaches() override;

    // Const because the queries are const methods and have to log as well.
    void Log(const std::string& call) const;
    int Id() const { return m_Id; }
    // Returns the number and then steps on: the first call gives 1, the next 2. The counter never
    // goes back, so a released actor's number is not given out again. Each scene counts for
    // itself, so the same number can occur in two scenes.
    NxU32 NextActorId() { return m_NextActorId++; }
    // Pretends a joint exists (a scene with a joint is not empty).
    void SetJointCount(NxU32 count) { m_JointCount = count; }

private:
    RecordingSDK& m_SDK;
    int m_Id;
    Vector3f m_Gravity;
    NxReal m_MaxTimestep;
    NxU32 m_MaxIter;
    NxTimeStepMethod m_Method;
    // Room for 32 groups, so a group number used as an index must lie in 0 to 31. The array has no
    // initialiser, so the constructor has to fill it before the first read.
    NxU32 m_Groups[32];
    // Pairs are ordered keys: (3, 5) and (5, 3) are different entries, so the setter and the
    // getter must build the key in the same way. The getter is const and cannot use operator[],
    // which would insert a missing pair.
    std::map<std::pair<NxU16, NxU16>, NxU32> m_PairFlags;
    // Keyed by address, without owning the shapes. A new shape may be given the address of a freed
    // one and would then match an entry left behind.
    std::map<std::pair<NxShape*, NxShape*>, NxU32> m_ShapePairFlags;
    std::vector<std::unique_ptr<RecordingActor>> m_Actors;
    std::vector<std::unique_ptr<RecordingMaterial>> m_Materials;
    // The three callback objects belong to the caller; the scene keeps bare pointers, null until
    // one is set.
    NxUserTriggerReport* m_TriggerReport = nullptr;
    NxUserContactReport* m_ContactReport = nullptr;
    NxUserNotify* m_Notify = nullptr;
    NxU32 m_NextActorId = 1;
    NxU32 m_JointCount = 0;
};

class RecordingSDK : public NxPhysicsSDK
{
public:
    explicit RecordingSDK(NxUserOutputStream* output);
    bool setParameter(NxParameter parameter, NxReal value) override;
    NxReal getParameter(NxParameter parameter) const override;
    NxScene* createScene(const NxSceneDesc& desc) override;
    void releaseScene(NxScene& scene) override;
    NxU32 getNbScenes() const override { return (NxU32)m_Scenes.size(); }
    NxCCDSkeleton* createCCDSkeleton(const NxSimpleTriangleMesh& mesh) override;
    void releaseCCDSkeleton(NxCCDSkeleton& skeleton) override;
    NxU32 getNbCCDSkeletons() const override { return (NxU32)m_Skeletons.size(); }
    void release() override;

    NxUserOutputStream* Output() const { return m_Output; }
    // The index is the place in the list, not the scene's Id(). With two scenes, 0 and 1 give a
    // scene and 2 gives null. The SDK keeps ownership of what is returned.
    RecordingScene* Scene(size_t index) const { return index < m_Scenes.size() ? m_Scenes[index].get() : nullptr; }

private:
    NxUserOutputStream* m_Output;
    // Holds entries by the parameter's integer value, so one that was never stored has no entry
    // and can be told apart from one stored as 0.
    std::map<int, NxReal> m_Parameters;
    std::vector<std::unique_ptr<RecordingScene>> m_Scenes;
    // Declared after m_Scenes and therefore destroyed before it. Shapes still hold their skeleton
    // pointers at that moment, so destroying a shape must not touch the skeleton.
    std::vector<std::unique_ptr<NxCCDSkeleton>> m_Skeletons;
};

// Installs the recording kit in place of Bullet (with refuse, creation answers null, as a kit that
// cannot load), and takes it out again.
void InstallRecordingPhysicsKit(bool refuse = false);
// Goes with every installation: the factory setting outlasts a single test, so code run later
// would otherwise still get the recording kit.
void UninstallRecordingPhysicsKit();
// The recording SDK made since the installation, or null.
RecordingSDK* GetRecordingPhysicsSDK();
// Every call logged so far, oldest first ("scene1.setGroupCollisionFlag 3 5 0").
std::vector<std::string>& RecordedPhysicsCalls();
// The list above is handed out by non-const reference, so a test can empty it before a step to
// look at that step's calls alone.
bool RecordedPhysicsCall(const std::string& call);
