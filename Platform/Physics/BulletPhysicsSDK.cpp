// The kit's SDK object over Bullet, the one instance of it, and the kit's entry points.
#include "Platform/Physics/BulletPhysicsSDK.h"

#include "Platform/Physics/BulletConvexMesh.h"
#include "Platform/Physics/BulletHeightField.h"
#include "Platform/Physics/BulletTriangleMesh.h"
#include "Platform/Physics/BulletScene.h"
#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxScene.h"

#include <btBulletDynamicsCommon.h>

#include <string>

namespace
{
// Owns the single SDK object; release and program exit destroy it.
std::unique_ptr<BulletPhysicsSDK> gSDK;
// Null means the Bullet implementation is used.
NxPhysicsSDKFactory gFactory = nullptr;
// While set, NxInitCooking reports failure.
bool gCookingRefused = false;

// The parameters the kit knows, with their defaults; the others are refused.
bool IsKnownParameter(int parameter)
{
    // This check guards every index into m_Parameters in setParameter and getParameter. A new
    // parameter needs a case here, and a default in the constructor if it should not start at 0.
    switch (parameter)
    {
    case NX_PENALTY_FORCE:
    case NX_SKIN_WIDTH:
    case NX_DEFAULT_SLEEP_LIN_VEL_SQUARED:
    case NX_DEFAULT_SLEEP_ANG_VEL_SQUARED:
    case NX_BOUNCE_THRESHOLD:
    case NX_DYN_FRICT_SCALING:
    case NX_STA_FRICT_SCALING:
    case NX_MAX_ANGULAR_VELOCITY:
    case NX_CONTINUOUS_CD:
    case NX_CCD_EPSILON:
    case NX_ASYNCHRONOUS_MESH_CREATION: return true;
    default: return false;
    }
}
} // namespace

// The allocator is ignored. The output stream is borrowed, may be null, and must outlive the SDK.
// The deactivation time set at the end is a Bullet global, so it holds for every Bullet world in
// the process.
BulletPhysicsSDK::BulletPhysicsSDK(NxUserAllocator*, NxUserOutputStream* outputStream) : m_OutputStream(outputStream)
{
    // Zeroing first gives a defined value to entries without a default below, such as
    // NX_CONTINUOUS_CD.
    for (float& value : m_Parameters)
        value = 0.0F;
    m_Parameters[NX_PENALTY_FORCE] = 0.6F;
    m_Parameters[NX_SKIN_WIDTH] = kNxDefaultSkinWidth;
    // The two sleep parameters hold squared velocities: a threshold of 0.2 would be stored as
    // 0.04.
    m_Parameters[NX_DEFAULT_SLEEP_LIN_VEL_SQUARED] = kNxDefaultSleepLinearVelocity * kNxDefaultSleepLinearVelocity;
    m_Parameters[NX_DEFAULT_SLEEP_ANG_VEL_SQUARED] = kNxDefaultSleepAngularVelocity * kNxDefaultSleepAngularVelocity;
    m_Parameters[NX_BOUNCE_THRESHOLD] = kNxDefaultBounceThreshold;
    m_Parameters[NX_DYN_FRICT_SCALING] = 1.0F;
    m_Parameters[NX_STA_FRICT_SCALING] = 1.0F;
    m_Parameters[NX_MAX_ANGULAR_VELOCITY] = kNxDefaultMaxAngularVelocity;
    m_Parameters[NX_CCD_EPSILON] = 0.01F;
    m_Parameters[NX_ASYNCHRONOUS_MESH_CREATION] = 0.0F;
    // A body falls asleep after being slow for the kit's wake-counter time.
    gDeactivationTime = kNxDefaultWakeCounter;
}

BulletPhysicsSDK::~BulletPhysicsSDK()
{
    // Scenes go before the height fields and meshes, because shapes in them may still be using
    // these; the release methods refuse to erase such objects for the same reason.
    m_Scenes.clear();
    m_HeightFields.clear();
    m_TriangleMeshes.clear();
    m_ConvexMeshes.clear();
}

// Without a stream, errors are dropped silently. The file and line passed on are those of this
// call, so the message has to name the failing method.
void BulletPhysicsSDK::Report(NxErrorCode code, const char* message) const
{
    if (m_OutputStream != nullptr)
        m_OutputStream->reportError(code, message, __FILE__, __LINE__);
}

// The parameter is checked before it is used as an index. Infinity and NaN are refused, and a
// refused call leaves the old value.
bool BulletPhysicsSDK::setParameter(NxParameter parameter, NxReal value)
{
    if (!IsKnownParameter(parameter))
    {
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::setParameter: unknown parameter");
        return false;
    }
    if (!NxIsFinite(value))
    {
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::setParameter: the value is not finite");
        return false;
    }
    m_Parameters[parameter] = value;
    return true;
}

// An unknown parameter reads as 0 without a report, so the result alone does not show whether it
// exists.
NxReal BulletPhysicsSDK::getParameter(NxParameter parameter) const
{
    return IsKnownParameter(parameter) ? m_Parameters[parameter] : 0.0F;
}

// The SDK keeps ownership: the pointer is good until releaseScene or the end of the SDK.
NxScene* BulletPhysicsSDK::createScene(const NxSceneDesc& desc)
{
    if (!desc.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::createScene: the scene description is not valid");
        return nullptr;
    }
    m_Scenes.push_back(std::make_unique<BulletScene>(*this, desc));
    return m_Scenes.back().get();
}

namespace
{
// Destroys the owned object at the address; false when the list does not hold it.
template <class T, class Base> bool EraseOwned(std::vector<std::unique_ptr<T>>& owned, const Base* object)
{
    // Addresses are compared as Base pointers, since a base part need not start where the whole
    // object does.
    for (size_t i = 0; i < owned.size(); ++i)
        if (static_cast<const Base*>(owned[i].get()) == object)
        {
            // Erasing destroys the object, so the caller's reference is dead once this returns
            // true.
            owned.erase(owned.begin() + (long)i);
            return true;
        }
    return false;
}
} // namespace

// A scene this SDK does not own is reported and left alone.
void BulletPhysicsSDK::releaseScene(NxScene& scene)
{
    if (!EraseOwned(m_Scenes, &scene))
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::releaseScene: the scene does not belong to this SDK");
}

NxCCDSkeleton* BulletPhysicsSDK::createCCDSkeleton(const NxSimpleTriangleMesh& mesh)
{
    if (!mesh.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::createCCDSkeleton: the mesh is not valid");
        return nullptr;
    }
    m_Skeletons.push_back(std::make_unique<NxCCDSkeleton>(mesh));
    return m_Skeletons.back().get();
}

// Unlike height fields and meshes, a skeleton is released without any check for users.
void BulletPhysicsSDK::releaseCCDSkeleton(NxCCDSkeleton& skeleton)
{
    if (!EraseOwned(m_Skeletons, &skeleton))
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::releaseCCDSkeleton: the skeleton does not belong to this SDK");
}

// Validity is checked here because the constructor cannot signal a refusal; it would leave an
// empty field in the list.
NxHeightField* BulletPhysicsSDK::createHeightField(const NxHeightFieldDesc& desc)
{
    if (!desc.isValid())
    {
        Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::createHeightField: the height-field description is not valid");
        return nullptr;
    }
    m_HeightFields.push_back(std::make_unique<BulletHeightField>(*this, desc));
    return m_HeightFields.back().get();
}

// Not done through EraseOwned, because a field in use and a foreign field are reported with
// different codes. Ownership is settled first, so the reference count is asked only of a field in
// the list.
void BulletPhysicsSDK::releaseHeightField(NxHeightField& heightField)
{
    for (size_t i = 0; i < m_HeightFields.size(); ++i)
    {
        if (m_HeightFields[i].get() != &heightField)
            continue;
        if (heightField.getReferenceCount() != 0)
        {
            Report(NXE_INVALID_OPERATION, "NxPhysicsSDK::releaseHeightField: shapes still use the height field");
            return;
        }
        m_HeightFields.erase(m_HeightFields.begin() + (long)i);
        return;
    }
    Report(NXE_INVALID_PARAMETER, "NxPhysicsSDK::releaseHeightField: the height field does not belong to this SDK");
}

namespace
{
// Releases the mesh unless shapes still use it or it is not the SDK's.
template <class T, class Base> void ReleaseMesh(const BulletPhysicsSDK& sdk, std::vector<std::unique_ptr<T>>& owned,
                                                Base& mesh, const char* what)
{
    // The same order as for height fields: find the mesh, then refuse if it is in use. The
    // caller's name leads the message, as in "NxPhysicsSDK::releaseConvexMesh: shapes still use
    // the mesh".
    for (size_t i = 0; i < owned.size(); ++i)
    {
        if (owned[i].get() != &mesh)
            continue;
        if (mesh.getReferenceCount() != 0)
        {
            sdk.Report(NXE_INVALID_OPERATION, (std::string(what) + ": shapes still use the mesh").c_str());
            return;
        }
        owned.erase(owned.begin() + (long)i);
        return;
    }
    sdk.Report(NXE_INVALID_PARAMETER, (std::string(what) + ": the mesh does not belong to this SDK").c_str());
}
} // namespace

NxTriangleMesh* BulletPhysicsSDK::createTriangleMesh(const NxStream& stream)
{
    CookedMeshData data;
    std::string error;
    // The expected kind is passed along with the stream, and the reader's own error text is
    // appended to the report. No mesh object is made unless reading succeeds.
    if (!ReadCookedMesh(stream, kCookedTriangleMesh, data, error))
    {
        Report(NXE_INVALID_PARAMETER, ("NxPhysicsSDK::createTriangleMesh: " + error).c_str());
        return nullptr;
    }
    // The cooked data is moved into the mesh to spare a copy, so data must not be used after this.
    m_TriangleMeshes.push_back(std::make_unique<BulletTriangleMesh>(std::move(data)));
    return m_TriangleMeshes.back().get();
}

void BulletPhysicsSDK::releaseTriangleMesh(NxTriangleMesh& mesh)
{
    ReleaseMesh(*this, m_TriangleMeshes, mesh, "NxPhysicsSDK::releaseTriangleMesh");
}

NxConvexMesh* BulletPhysicsSDK::createConvexMesh(const NxStream& stream)
{
    CookedMeshData data;
    std::string error;
    // Differs from the triangle path only in the kind asked for and the list that keeps the mesh.
    if (!ReadCookedMesh(stream, kCookedConvexMesh, data, error))
    {
        Report(NXE_INVALID_PARAMETER, ("NxPhysicsSDK::createConvexMesh: " + error).c_str());
        return nullptr;
    }
    m_ConvexMeshes.push_back(std::make_unique<BulletConvexMesh>(std::move(data)));
    return m_ConvexMeshes.back().get();
}

void BulletPhysicsSDK::releaseConvexMesh(NxConvexMesh& mesh)
{
    ReleaseMesh(*this, m_ConvexMeshes, mesh, "NxPhysicsSDK::releaseConvexMesh");
}

// Destroys this very object, and with it the scenes and meshes it owns, so nothing may touch the
// SDK afterwards. An instance that is not the global one is left as it is.
void BulletPhysicsSDK::release()
{
    if (gSDK.get() == this)
        gSDK.reset();
}

// The version is tested before the description, so a call wrong in both reports the version. The
// error code is written on success too. If an SDK already exists, it is returned and the new
// allocator and stream are ignored. Calls are not counted: a single release ends the object for
// everyone holding it.
NxPhysicsSDK* CreateBulletPhysicsSDK(NxU32 sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* outputStream,
                                     const NxPhysicsSDKDesc& desc, NxSDKCreateError* errorCode)
{
    NxSDKCreateError error = NXCE_NO_ERROR;
    if (sdkVersion != NX_PHYSICS_SDK_VERSION)
        error = NXCE_WRONG_VERSION;
    else if (!desc.isValid())
        error = NXCE_DESCRIPTOR_INVALID;
    if (errorCode != nullptr)
        *errorCode = error;
    if (error != NXCE_NO_ERROR)
        return nullptr;
    if (!gSDK)
        gSDK = std::make_unique<BulletPhysicsSDK>(allocator, outputStream);
    return gSDK.get();
}

// ---- The kit's entry points. ----

NxPhysicsSDK* NxCreatePhysicsSDK(NxU32 sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* outputStream,
                                 const NxPhysicsSDKDesc& desc, NxSDKCreateError* errorCode)
{
    // A factory that was set takes over completely, including the version and description checks.
    NxPhysicsSDKFactory factory = gFactory ? gFactory : &CreateBulletPhysicsSDK;
    return factory(sdkVersion, allocator, outputStream, desc, errorCode);
}

// Affects later calls of NxCreatePhysicsSDK only; an existing SDK stays. Passing null restores the
// Bullet one.
void SetPhysicsSDKFactory(NxPhysicsSDKFactory factory)
{
    gFactory = factory;
}

// Cooking needs no setup here, so both arguments are ignored and repeated calls do no harm.
bool NxInitCooking(NxUserAllocator*, NxUserOutputStream*)
{
    if (gCookingRefused)
        return false;
    return true;
}

// Nothing was set up, so there is nothing to undo.
void NxCloseCooking() {}

// Stays in force until called again with false, so a test has to reset it for those that follow.
void SetCookingRefusedForTests(bool refused)
{
    gCookingRefused = refused;
}
