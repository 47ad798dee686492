// The recording fake of the rigid-body kit layer.
#include "Tests/Support/Physics/RecordingPhysicsKit.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::unique_ptr<RecordingSDK> gSDK;
std::vector<std::string> gCalls;
bool gRefuse = false;
int gNextSceneId = 1;

std::string Num(float v)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", v);
    return text;
}

std::string Vec(const Vector3f& v)
{
    return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")";
}

NxPhysicsSDK* CreateRecordingSDK(NxU32 version, NxUserAllocator*, NxUserOutputStream* output,
                                 const NxPhysicsSDKDesc&, NxSDKCreateError* error)
{
    gCalls.push_back("NxCreatePhysicsSDK " + std::to_string(version));
    if (gRefuse || version != NX_PHYSICS_SDK_VERSION)
    {
        if (error)
            *error = NXCE_PHYSX_NOT_FOUND;
        return nullptr;
    }
    if (error)
        *error = NXCE_NO_ERROR;
    if (!gSDK)
        gSDK = std::make_unique<RecordingSDK>(output);
    return gSDK.get();
}
} // namespace

void InstallRecordingPhysicsKit(bool refuse)
{
    gRefuse = refuse;
    gCalls.clear();
    SetPhysicsSDKFactory(&CreateRecordingSDK);
}

void UninstallRecordingPhysicsKit()
{
    SetPhysicsSDKFactory(nullptr);
    gRefuse = false;
}

RecordingSDK* GetRecordingPhysicsSDK()
{
    return gSDK.get();
}

std::vector<std::string>& RecordedPhysicsCalls()
{
    return gCalls;
}

bool RecordedPhysicsCall(const std::string& call)
{
    return std::find(gCalls.begin(), gCalls.end(), call) != gCalls.end();
}

// ---- Materials. ----

RecordingMaterial::RecordingMaterial(RecordingScene& scene, int index, const NxMaterialDesc& desc)
    : m_Scene(scene), m_Index(index), m_Desc(desc)
{
}

void RecordingMaterial::Log(const std::string& call) const
{
    m_Scene.Log("material" + std::to_string(m_Index) + "." + call);
}

void RecordingMaterial::loadFromDesc(const NxMaterialDesc& desc)
{
    m_Desc = desc;
    Log("loadFromDesc " + Num(desc.dynamicFriction) + " " + Num(desc.staticFriction) + " " + Num(desc.restitution));
}

void RecordingMaterial::setDynamicFriction(NxReal v)
{
    m_Desc.dynamicFriction = v;
    Log("setDynamicFriction " + Num(v));
}

void RecordingMaterial::setStaticFriction(NxReal v)
{
    m_Desc.staticFriction = v;
    Log("setStaticFriction " + Num(v));
}

void RecordingMaterial::setRestitution(NxReal v)
{
    m_Desc.restitution = v;
    Log("setRestitution " + Num(v));
}

void RecordingMaterial::setDynamicFrictionV(NxReal v)
{
    m_Desc.dynamicFrictionV = v;
    Log("setDynamicFrictionV " + Num(v));
}

void RecordingMaterial::setStaticFrictionV(NxReal v)
{
    m_Desc.staticFrictionV = v;
    Log("setStaticFrictionV " + Num(v));
}

void RecordingMaterial::setDirOfAnisotropy(const Vector3f& d)
{
    m_Desc.dirOfAnisotropy = d;
    Log("setDirOfAnisotropy " + Vec(d));
}

void RecordingMaterial::setFlags(NxU32 flags)
{
    m_Desc.flags = flags;
    Log("setFlags " + std::to_string(flags));
}

void RecordingMaterial::setFrictionCombineMode(NxCombineMode mode)
{
    m_Desc.frictionCombineMode = mode;
    Log("setFrictionCombineMode " + std::to_string(mode));
}

void RecordingMaterial::setRestitutionCombineMode(NxCombineMode mode)
{
    m_Desc.restitutionCombineMode = mode;
    Log("setRestitutionCombineMode " + std::to_string(mode));
}

// ---- Shapes. ----

RecordingShape::RecordingShape(RecordingActor& actor, const NxShapeDesc& desc)
    : m_Actor(actor), m_Type(desc.type), m_LocalPose(desc.localPose), m_Group(desc.group),
      m_Material(desc.materialIndex), m_Flags(desc.shapeFlags), m_CCDSkeleton(desc.ccdSkeleton)
{
    userData = desc.userData;
    if (desc.type == NX_SHAPE_BOX)
        m_Dimensions = static_cast<const NxBoxShapeDesc&>(desc).dimensions;
    else if (desc.type == NX_SHAPE_SPHERE)
        m_Radius = static_cast<const NxSphereShapeDesc&>(desc).radius;
    else if (desc.type == NX_SHAPE_CAPSULE)
    {
        m_Radius = static_cast<const NxCapsuleShapeDesc&>(desc).radius;
        m_Height = static_cast<const NxCapsuleShapeDesc&>(desc).height;
    }
}

NxActor& RecordingShape::getActor() const
{
    return m_Actor;
}

void RecordingShape::setGlobalPose(const NxMat34& pose)
{
    m_LocalPose = m_Actor.getGlobalPose().InverseRigid() * pose;
}

NxMat34 RecordingShape::getGlobalPose() const
{
    return m_Actor.getGlobalPose() * m_LocalPose;
}

void RecordingShape::getWorldBounds(Vector3f& minimum, Vector3f& maximum) const
{
    const Vector3f centre = getGlobalPose().t;
    const Vector3f extent = m_Type == NX_SHAPE_BOX ? m_Dimensions : Vector3f(m_Radius, m_Radius + m_Height / 2, m_Radius);
    minimum = centre - extent;
    maximum = centre + extent;
}

// ---- Actors. ----

RecordingActor::RecordingActor(RecordingScene& scene, const NxActorDesc& desc)
    : m_Scene(scene), m_Id(scene.NextActorId()), m_Dynamic(desc.body != nullptr), m_Pose(desc.globalPose),
      m_Group(desc.group), m_ActorFlags(desc.flags)
{
    userData = desc.userData;
    if (desc.body)
        m_Body = *desc.body;
    for (NxShapeDesc* shape : desc.shapes)
        createShape(*shape);
}

NxScene& RecordingActor::getScene() const
{
    return m_Scene;
}

void RecordingActor::Log(const std::string& call) const
{
    m_Scene.Log("actor" + std::to_string(m_Id) + "." + call);
}

NxShape* RecordingActor::createShape(const NxShapeDesc& desc)
{
    Log("createShape " + std::to_string(desc.type));
    if (!desc.isValid())
        return nullptr;
    m_Shapes.push_back(std::make_unique<RecordingShape>(*this, desc));
    m_ShapeList.push_back(m_Shapes.back().get());
    return m_Shapes.back().get();
}

void RecordingActor::releaseShape(NxShape& shape)
{
    Log("releaseShape");
    for (size_t i = 0; i < m_Shapes.size(); ++i)
        if (m_Shapes[i].get() == &shape)
        {
            m_Shapes.erase(m_Shapes.begin() + (long)i);
            m_ShapeList.erase(m_ShapeList.begin() + (long)i);
            return;
        }
}

void RecordingActor::setGroup(NxU16 group)
{
    m_Group = group;
    Log("setGroup " + std::to_string(group));
}

void RecordingActor::setGlobalPose(const NxMat34& pose)
{
    m_Pose = pose;
    Log("setGlobalPose " + Vec(pose.t));
}

void RecordingActor::setGlobalPosition(const Vector3f& position)
{
    m_Pose.t = position;
    Log("setGlobalPosition " + Vec(position));
}

void RecordingActor::setGlobalOrientation(const Matrix3x3f& orientation)
{
    m_Pose.M = orientation;
    Log("setGlobalOrientation");
}

void RecordingActor::setGlobalOrientationQuat(const Quaternionf& orientation)
{
    QuaternionToMatrix(orientation, m_Pose.M);
    Log("setGlobalOrientationQuat");
}

void RecordingActor::moveGlobalPose(const NxMat34& pose)
{
    m_Pose = pose;
    Log("moveGlobalPose " + Vec(pose.t));
}

void RecordingActor::moveGlobalPosition(const Vector3f& position)
{
    m_Pose.t = position;
    Log("moveGlobalPosition " + Vec(position));
}

void RecordingActor::moveGlobalOrientation(const Matrix3x3f& orientation)
{
    m_Pose.M = orientation;
    Log("moveGlobalOrientation");
}

void RecordingActor::moveGlobalOrientationQuat(const Quaternionf& orientation)
{
    QuaternionToMatrix(orientation, m_Pose.M);
    Log("moveGlobalOrientationQuat");
}

void RecordingActor::setMass(NxReal mass)
{
    m_Body.mass = mass;
    Log("setMass " + Num(mass));
}

bool RecordingActor::updateMassFromShapes(NxReal density, NxReal totalMass)
{
    Log("updateMassFromShapes " + Num(density) + " " + Num(totalMass));
    if (totalMass > 0.0F)
        m_Body.mass = totalMass;
    return !m_Shapes.empty();
}

void RecordingActor::addForce(const Vector3f& f, NxForceMode mode, bool wakeUp)
{
    Log("addForce " + Vec(f) + " " + std::to_string(mode) + " " + std::to_string(wakeUp));
}

void RecordingActor::addLocalForce(const Vector3f& f, NxForceMode mode, bool wakeUp)
{
    Log("addLocalForce " + Vec(f) + " " + std::to_string(mode) + " " + std::to_string(wakeUp));
}

void RecordingActor::addTorque(const Vector3f& t, NxForceMode mode, bool wakeUp)
{
    Log("addTorque " + Vec(t) + " " + std::to_string(mode) + " " + std::to_string(wakeUp));
}

void RecordingActor::addLocalTorque(const Vector3f& t, NxForceMode mode, bool wakeUp)
{
    Log("addLocalTorque " + Vec(t) + " " + std::to_string(mode) + " " + std::to_string(wakeUp));
}

void RecordingActor::addForceAtPos(const Vector3f& f, const Vector3f& p, NxForceMode mode, bool wakeUp)
{
    Log("addForceAtPos " + Vec(f) + " " + Vec(p) + " " + std::to_string(mode) + " " + std::to_string(wakeUp));
}

void RecordingActor::wakeUp(NxReal counter)
{
    m_Sleeping = false;
    Log("wakeUp " + Num(counter));
}

void RecordingActor::putToSleep()
{
    m_Sleeping = true;
    Log("putToSleep");
}

bool RecordingActor::saveBodyToDesc(NxBodyDesc& desc) const
{
    if (!m_Dynamic)
        return false;
    desc = m_Body;
    return true;
}

// ---- Scenes. ----

RecordingScene::RecordingScene(RecordingSDK& sdk, const NxSceneDesc& desc, int id)
    : m_SDK(sdk), m_Id(id), m_Gravity(desc.gravity), m_MaxTimestep(desc.maxTimestep), m_MaxIter(desc.maxIter),
      m_Method(desc.timeStepMethod), m_TriggerReport(desc.userTriggerReport), m_ContactReport(desc.userContactReport),
      m_Notify(desc.userNotify)
{
    for (NxU32& row : m_Groups)
        row = 0xFFFFFFFFu;
    m_Materials.push_back(std::make_unique<RecordingMaterial>(*this, 0, NxMaterialDesc()));
}

NxPhysicsSDK& RecordingScene::getPhysicsSDK() const
{
    return m_SDK;
}

void RecordingScene::Log(const std::string& call) const
{
    gCalls.push_back("scene" + std::to_string(m_Id) + "." + call);
}

void RecordingScene::setGravity(const Vector3f& gravity)
{
    m_Gravity = gravity;
    Log("setGravity " + Vec(gravity));
}

void RecordingScene::setTiming(NxReal maxTimestep, NxU32 maxIter, NxTimeStepMethod method)
{
    m_MaxTimestep = maxTimestep;
    m_MaxIter = maxIter;
    m_Method = method;
    Log("setTiming " + Num(maxTimestep) + " " + std::to_string(maxIter) + " " + std::to_string(method));
}

void RecordingScene::getTiming(NxReal& maxTimestep, NxU32& maxIter, NxTimeStepMethod& method) const
{
    maxTimestep = m_MaxTimestep;
    maxIter = m_MaxIter;
    method = m_Method;
}

NxJoint* RecordingScene::createJoint(const NxJointDesc&)
{
    Log("createJoint");
    return nullptr;
}

NxActor* RecordingScene::createActor(const NxActorDesc& desc)
{
    Log("createActor");
    if (!desc.isValid())
        return nullptr;
    m_Actors.push_back(std::make_unique<RecordingActor>(*this, desc));
    return m_Actors.back().get();
}

void RecordingScene::releaseActor(NxActor& actor)
{
    Log("releaseActor actor" + std::to_string(static_cast<RecordingActor&>(actor).Id()));
    for (size_t i = 0; i < m_Actors.size(); ++i)
        if (m_Actors[i].get() == &actor)
        {
            m_Actors.erase(m_Actors.begin() + (long)i);
            return;
        }
}

NxU32 RecordingScene::getNbStaticShapes() const
{
    NxU32 count = 0;
    for (const std::unique_ptr<RecordingActor>& actor : m_Actors)
        if (!actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

NxU32 RecordingScene::getNbDynamicShapes() const
{
    NxU32 count = 0;
    for (const std::unique_ptr<RecordingActor>& actor : m_Actors)
        if (actor->isDynamic())
            count += actor->getNbShapes();
    return count;
}

NxMaterial* RecordingScene::createMaterial(const NxMaterialDesc& desc)
{
    size_t index = 1;
    while (index < m_Materials.size() && m_Materials[index] != nullptr)
        ++index;
    if (index == m_Materials.size())
        m_Materials.emplace_back();
    m_Materials[index] = std::make_unique<RecordingMaterial>(*this, (int)index, desc);
    Log("createMaterial " + std::to_string(index) + " " + Num(desc.dynamicFriction) + " " + Num(desc.staticFriction) +
        " " + Num(desc.restitution) + " " + std::to_string(desc.flags));
    return m_Materials[index].get();
}

void RecordingScene::releaseMaterial(NxMaterial& material)
{
    const int index = material.getMaterialIndex();
    Log("releaseMaterial " + std::to_string(index));
    if (index > 0 && index < (int)m_Materials.size())
        m_Materials[index].reset();
}

NxMaterial* RecordingScene::getMaterialFromIndex(NxU16 index)
{
    return index < m_Materials.size() ? m_Materials[index].get() : nullptr;
}

NxU32 RecordingScene::getNbMaterials() const
{
    NxU32 count = 0;
    for (const std::unique_ptr<RecordingMaterial>& m : m_Materials)
        count += m != nullptr;
    return count;
}

void RecordingScene::setGroupCollisionFlag(NxU16 group1, NxU16 group2, bool enable)
{
    Log("setGroupCollisionFlag " + std::to_string(group1) + " " + std::to_string(group2) + " " + std::to_string(enable));
    if (group1 >= 32 || group2 >= 32)
        return;
    if (enable)
    {
        m_Groups[group1] |= 1u << group2;
        m_Groups[group2] |= 1u << group1;
    }
    else
    {
        m_Groups[group1] &= ~(1u << group2);
        m_Groups[group2] &= ~(1u << group1);
    }
}

bool RecordingScene::getGroupCollisionFlag(NxU16 group1, NxU16 group2) const
{
    return group1 < 32 && group2 < 32 && ((m_Groups[group1] >> group2) & 1u);
}

void RecordingScene::setActorGroupPairFlags(NxU16 group1, NxU16 group2, NxU32 flags)
{
    Log("setActorGroupPairFlags " + std::to_string(group1) + " " + std::to_string(group2) + " " + std::to_string(flags));
    m_PairFlags[{std::min(group1, group2), std::max(group1, group2)}] = flags;
}

NxU32 RecordingScene::getActorGroupPairFlags(NxU16 group1, NxU16 group2) const
{
    auto it = m_PairFlags.find({std::min(group1, group2), std::max(group1, group2)});
    return it != m_PairFlags.end() ? it->second : 0;
}

void RecordingScene::setShapePairFlags(NxShape& shape1, NxShape& shape2, NxU32 flags)
{
    Log("setShapePairFlags " + std::to_string(flags));
    m_ShapePairFlags[{std::min(&shape1, &shape2), std::max(&shape1, &shape2)}] = flags;
}

NxU32 RecordingScene::getShapePairFlags(NxShape& shape1, NxShape& shape2) const
{
    auto it = m_ShapePairFlags.find({std::min(&shape1, &shape2), std::max(&shape1, &shape2)});
    return it != m_ShapePairFlags.end() ? it->second : 0;
}

void RecordingScene::setUserTriggerReport(NxUserTriggerReport* report)
{
    m_TriggerReport = report;
    Log(report ? "setUserTriggerReport" : "setUserTriggerReport null");
}

void RecordingScene::setUserContactReport(NxUserContactReport* report)
{
    m_ContactReport = report;
    Log(report ? "setUserContactReport" : "setUserContactReport null");
}

void RecordingScene::setUserNotify(NxUserNotify* notify)
{
    m_Notify = notify;
    Log(notify ? "setUserNotify" : "setUserNotify null");
}

void RecordingScene::simulate(NxReal elapsedTime)
{
    Log("simulate " + Num(elapsedTime));
}

bool RecordingScene::fetchResults(NxSimulationStatus status, bool block)
{
    Log("fetchResults " + std::to_string(status) + " " + std::to_string(block));
    return true;
}

void RecordingScene::flushStream()
{
    Log("flushStream");
}

void RecordingScene::flushCaches()
{
    Log("flushCaches");
}

// ---- The SDK. ----

RecordingSDK::RecordingSDK(NxUserOutputStream* output) : m_Output(output)
{
    m_Parameters[NX_SKIN_WIDTH] = kNxDefaultSkinWidth;
    m_Parameters[NX_DEFAULT_SLEEP_LIN_VEL_SQUARED] = kNxDefaultSleepLinearVelocity * kNxDefaultSleepLinearVelocity;
    m_Parameters[NX_DEFAULT_SLEEP_ANG_VEL_SQUARED] = kNxDefaultSleepAngularVelocity * kNxDefaultSleepAngularVelocity;
    m_Parameters[NX_BOUNCE_THRESHOLD] = kNxDefaultBounceThreshold;
    m_Parameters[NX_MAX_ANGULAR_VELOCITY] = kNxDefaultMaxAngularVelocity;
}

bool RecordingSDK::setParameter(NxParameter parameter, NxReal value)
{
    gCalls.push_back("setParameter " + std::to_string(parameter) + " " + Num(value));
    m_Parameters[parameter] = value;
    return true;
}

NxReal RecordingSDK::getParameter(NxParameter parameter) const
{
    auto it = m_Parameters.find(parameter);
    return it != m_Parameters.end() ? it->second : 0.0F;
}

NxScene* RecordingSDK::createScene(const NxSceneDesc& desc)
{
    const int id = gNextSceneId++;
    gCalls.push_back("createScene scene" + std::to_string(id) + " flags " + std::to_string(desc.flags));
    m_Scenes.push_back(std::make_unique<RecordingScene>(*this, desc, id));
    return m_Scenes.back().get();
}

void RecordingSDK::releaseScene(NxScene& scene)
{
    gCalls.push_back("releaseScene scene" + std::to_string(static_cast<RecordingScene&>(scene).Id()));
    for (size_t i = 0; i < m_Scenes.size(); ++i)
        if (m_Scenes[i].get() == &scene)
        {
            m_Scenes.erase(m_Scenes.begin() + (long)i);
            return;
        }
}

NxCCDSkeleton* RecordingSDK::createCCDSkeleton(const NxSimpleTriangleMesh& mesh)
{
    gCalls.push_back("createCCDSkeleton " + std::to_string(mesh.numVertices) + " " + std::to_string(mesh.numTriangles) +
                     " strides " + std::to_string(mesh.pointStrideBytes) + " " + std::to_string(mesh.triangleStrideBytes) +
                     " flags " + std::to_string(mesh.flags));
    if (!mesh.isValid())
        return nullptr;
    m_Skeletons.push_back(std::make_unique<NxCCDSkeleton>(mesh));
    return m_Skeletons.back().get();
}

void RecordingSDK::releaseCCDSkeleton(NxCCDSkeleton& skeleton)
{
    gCalls.push_back("releaseCCDSkeleton " + std::to_string(skeleton.getNbVertices()));
    for (size_t i = 0; i < m_Skeletons.size(); ++i)
        if (m_Skeletons[i].get() == &skeleton)
        {
            m_Skeletons.erase(m_Skeletons.begin() + (long)i);
            return;
        }
}

void RecordingSDK::release()
{
    gCalls.push_back("release");
    if (gSDK.get() == this)
        gSDK.reset();
}

// ---- Queries. ----

bool RecordingShape::raycast(const NxRay& ray, NxReal maxDist, NxRaycastHit&) const
{
    m_Actor.Log("shape.raycast " + Vec(ray.orig) + " " + Vec(ray.dir) + " " + Num(maxDist));
    return false;
}

bool RecordingShape::checkOverlapSphere(const NxSphere& sphere) const
{
    m_Actor.Log("shape.checkOverlapSphere " + Vec(sphere.center) + " " + Num(sphere.radius));
    return false;
}

NxU32 RecordingActor::linearSweep(const Vector3f& motion, NxU32 flags, void*, NxU32 count, NxSweepQueryHit*)
{
    Log("linearSweep " + Vec(motion) + " flags " + std::to_string(flags) + " count " + std::to_string(count));
    return 0;
}

NxShape* RecordingScene::raycastClosestShape(const NxRay& ray, NxShapesType types, NxRaycastHit&, NxU32 groups,
                                             NxReal maxDist) const
{
    Log("raycastClosestShape " + Vec(ray.orig) + " " + Vec(ray.dir) + " " + std::to_string(types) + " " +
        std::to_string((int)groups) + " " + Num(maxDist));
    return nullptr;
}

bool RecordingScene::raycastAnyShape(const NxRay& ray, NxShapesType types, NxU32 groups, NxReal maxDist) const
{
    Log("raycastAnyShape " + Vec(ray.orig) + " " + Vec(ray.dir) + " " + std::to_string(types) + " " +
        std::to_string((int)groups) + " " + Num(maxDist));
    return false;
}

NxU32 RecordingScene::raycastAllShapes(const NxRay& ray, NxUserRaycastReport&, NxShapesType types, NxU32 groups,
                                       NxReal maxDist) const
{
    Log("raycastAllShapes " + Vec(ray.orig) + " " + Vec(ray.dir) + " " + std::to_string(types) + " " +
        std::to_string((int)groups) + " " + Num(maxDist));
    return 0;
}

NxU32 RecordingScene::linearCapsuleSweep(const NxCapsule& capsule, const Vector3f& motion, NxU32 flags, void*,
                                         NxU32 count, NxSweepQueryHit*, NxU32 groups) const
{
    Log("linearCapsuleSweep " + Vec(capsule.p0) + " " + Vec(capsule.p1) + " " + Num(capsule.radius) + " " + Vec(motion) +
        " flags " + std::to_string(flags) + " count " + std::to_string(count) + " " + std::to_string((int)groups));
    return 0;
}

NxU32 RecordingScene::overlapSphereShapes(const NxSphere& sphere, NxShapesType types, NxUserShapeReport&, NxU32 groups,
                                          bool accurate) const
{
    Log("overlapSphereShapes " + Vec(sphere.center) + " " + Num(sphere.radius) + " " + std::to_string(types) + " " +
        std::to_string((int)groups) + (accurate ? " accurate" : ""));
    return 0;
}

bool RecordingScene::checkOverlapSphere(const NxSphere& sphere, NxShapesType types, NxU32 groups) const
{
    Log("checkOverlapSphere " + Vec(sphere.center) + " " + Num(sphere.radius) + " " + std::to_string(types) + " " +
        std::to_string((int)groups));
    return false;
}

bool RecordingScene::checkOverlapCapsule(const NxCapsule& capsule, NxShapesType types, NxU32 groups) const
{
    Log("checkOverlapCapsule " + Vec(capsule.p0) + " " + Vec(capsule.p1) + " " + Num(capsule.radius) + " " +
        std::to_string(types) + " " + std::to_string((int)groups));
    return false;
}
