// PhysicsManager: the kit's SDK and scenes, the physics settings, the layer collision matrix, the
// default material and the scene rebuild.
#include "Runtime/Dynamics/PhysicsManager.h"

#include "Platform/Physics/NxMaterial.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/ErrorStream.h"
#include "Runtime/Dynamics/NovodexAllocator.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsMeshCooking.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Prefetch.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS_HAS_INIT(PhysicsManager)
IMPLEMENT_OBJECT_SERIALIZE(PhysicsManager)

namespace
{
NxPhysicsSDK* gPhysicsSDK = nullptr;
NxScene* gPhysicsScene = nullptr;
NxScene* gInactivePhysicsScene = nullptr;
ErrorStream gErrorStream;
NovodexAllocator gAllocator;

const int kLayerCount = 32;
// Contact reports asked for by actor groups 0, 1 and 2: none; start and end; start, end and touch.
const NxU32 kActorGroupFlags[3] = {0, NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_END_TOUCH, NX_NOTIFY_ALL};
const Vector3f kDefaultGravity(0.0F, -9.81F, 0.0F);
const float kDefaultMinPenetration = 0.01F;
const int kDefaultSolverIterations = 6;
const float kDefaultKitFriction = 0.6F;

// Counts the changes of every manager's depth buckets (a body moves between managers' buckets as
// well as within one): a manager's write-back order is current while it was built at this count.
unsigned long long gDepthBucketSerial = 1;

// How far ahead of the body being written the write-back fetches, in three stages (each reads what
// the one before fetched): the body; its actor and game object; the game object's transform and
// component list.
const size_t kWriteBackStage = 4;

bool IsLayer(int layer)
{
    return layer >= 0 && layer < kLayerCount;
}

// Both scenes on the calling thread; the inactive one is made once and never rebuilt.
void CreateScenes()
{
    NxSceneDesc desc;
    desc.flags &= ~(NxU32)NX_SF_SIMULATE_SEPARATE_THREAD;
    if (gInactivePhysicsScene == nullptr)
        gInactivePhysicsScene = gPhysicsSDK->createScene(desc);
    gPhysicsScene = gPhysicsSDK->createScene(desc);
    if (gPhysicsScene == nullptr)
    {
        ErrorString("Couldn't create the physics scene");
        return;
    }
    gPhysicsScene->setGravity(kDefaultGravity);
    gPhysicsScene->setTiming(1.0F, 8, NX_TIMESTEP_VARIABLE);
    for (NxU16 i = 0; i < 3; ++i)
        for (NxU16 j = 0; j < 3; ++j)
            gPhysicsScene->setActorGroupPairFlags(i, j, kActorGroupFlags[i] | kActorGroupFlags[j]);
    gPhysicsScene->setGroupCollisionFlag(3, 3, false);
    NxMaterialDesc material;
    gPhysicsScene->createMaterial(material);
    material.flags |= NX_MF_DISABLE_FRICTION;
    gPhysicsScene->createMaterial(material);
}

// Every loaded material saves and releases its kit material; answers them with their descriptions.
std::vector<std::pair<PhysicMaterial*, NxMaterialDesc>> ReleaseMaterials()
{
    std::vector<PhysicMaterial*> materials;
    Object::FindObjectsOfType(&materials);
    std::vector<std::pair<PhysicMaterial*, NxMaterialDesc>> saved;
    for (PhysicMaterial* material : materials)
    {
        NxMaterialDesc desc;
        if (material->SaveAndReleaseKitMaterial(desc))
            saved.emplace_back(material, desc);
    }
    return saved;
}
} // namespace

PhysicsManager& GetPhysicsManager()
{
    return *GetPhysicsManagerPtr();
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GetManagerPtrFromContext(ManagerContext::kPhysicsManager));
}

NxPhysicsSDK* GetPhysicsSDK()
{
    return gPhysicsSDK;
}

NxScene* GetPhysicsScene()
{
    return gPhysicsScene;
}

NxScene* GetInactivePhysicsScene()
{
    return gInactivePhysicsScene;
}

void InitializePhysics()
{
    if (gPhysicsSDK != nullptr)
        return;
    NxPhysicsSDKDesc desc;
    desc.hwPageSize = 65536;
    desc.hwMaxPages = 256;
    desc.hwConvexMax = 2048;
    desc.cookerThreadMask = 0;
    desc.flags = 1u << 31;
    desc.gpuHeapSize = 128;
    desc.meshCacheSize = 0xFFFFFFFFu;
    gPhysicsSDK = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, &gAllocator, &gErrorStream, desc, nullptr);
    if (gPhysicsSDK == nullptr)
    {
        // Physics stays off for the run: every physics operation returns at once.
        ErrorString("Couldn't load physics");
        return;
    }
    if (!NxInitCooking(nullptr, &gErrorStream))
        ErrorString("Couldn't load physics ");
    else
        InstallMeshPhysicsCooking();
    gPhysicsSDK->setParameter(NX_ASYNCHRONOUS_MESH_CREATION, 0.0F);
    CreateScenes();
    CreateControllerManager();
}

void CleanupPhysics()
{
    if (gPhysicsSDK == nullptr)
        return;
    ReleaseMaterials();
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ReleaseReports();
    ReleaseControllerManager();
    if (gPhysicsScene)
        gPhysicsSDK->releaseScene(*gPhysicsScene);
    if (gInactivePhysicsScene)
        gPhysicsSDK->releaseScene(*gInactivePhysicsScene);
    gPhysicsScene = nullptr;
    gInactivePhysicsScene = nullptr;
    UninstallMeshPhysicsCooking();
    NxCloseCooking();
    gPhysicsSDK->release();
    gPhysicsSDK = nullptr;
}

void PhysicsManager::InitializeClass()
{
    InitializePhysics();
}

void PhysicsManager::CleanupClass()
{
    CleanupPhysics();
}

// ---- Construction and serialization. ----

PhysicsManager::PhysicsManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Gravity(kDefaultGravity), m_SolverIterationCount(kDefaultSolverIterations),
      m_RaycastsHitTriggers(true), m_LayerCollisionMatrix(kLayerCount, 0xFFFFFFFFu)
{
    if (gPhysicsSDK == nullptr)
        return;
    gPhysicsSDK->setParameter(NX_SKIN_WIDTH, kDefaultMinPenetration);
    ApplyDefaultMaterial();
    InstallReports();
    Object::FindDerivedClassIDs(CLASS_Collider, m_ColliderClassIDs, true);
}

PhysicsManager::~PhysicsManager()
{
    ReleaseReports();
}

template <class TransferFunction>
void PhysicsManager::TransferKitSetting(TransferFunction& transfer, const char* name,
                                        float (PhysicsManager::*get)() const, void (PhysicsManager::*set)(float))
{
    // The value lives in the kit: written from it, and handed to it as soon as it is read.
    float value = (this->*get)();
    transfer.Transfer(value, name);
    if (transfer.IsReading())
        (this->*set)(value);
}

template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Gravity, "m_Gravity", kSettingFlag);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", kSettingFlag);
    TransferKitSetting(transfer, "m_BounceThreshold", &PhysicsManager::GetBounceThreshold,
                       &PhysicsManager::SetBounceThreshold);
    TransferKitSetting(transfer, "m_SleepVelocity", &PhysicsManager::GetSleepVelocity, &PhysicsManager::SetSleepVelocity);
    TransferKitSetting(transfer, "m_SleepAngularVelocity", &PhysicsManager::GetSleepAngularVelocity,
                       &PhysicsManager::SetSleepAngularVelocity);
    TransferKitSetting(transfer, "m_MaxAngularVelocity", &PhysicsManager::GetMaxAngularVelocity,
                       &PhysicsManager::SetMaxAngularVelocity);
    TransferKitSetting(transfer, "m_MinPenetrationForPenalty", &PhysicsManager::GetMinPenetrationForPenalty,
                       &PhysicsManager::SetMinPenetrationForPenalty);
    int iterations = m_SolverIterationCount;
    transfer.Transfer(iterations, "m_SolverIterationCount");
    if (transfer.IsReading())
        SetSolverIterationCount(iterations);
    TRANSFER(m_RaycastsHitTriggers);
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", kHideInEditorMask);
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (gPhysicsSDK == nullptr)
        return;
    m_Gravity = kDefaultGravity;
    EnsureLayerCollisionMatrix();
    m_SolverIterationCount = kDefaultSolverIterations;
    gPhysicsSDK->setParameter(NX_SKIN_WIDTH, kDefaultMinPenetration);
}

void PhysicsManager::EnsureLayerCollisionMatrix()
{
    // A stored matrix may hold any number of entries; the manager always has one per layer.
    m_LayerCollisionMatrix.resize(kLayerCount, 0xFFFFFFFFu);
}

void PhysicsManager::CheckConsistency()
{
    Super::CheckConsistency();
    EnsureLayerCollisionMatrix();
}

void PhysicsManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    EnsureLayerCollisionMatrix();
    if (gPhysicsSDK == nullptr || gPhysicsScene == nullptr)
        return;
    gPhysicsScene->setGravity(m_Gravity);
    ApplyLayerCollisionMatrix();
    if (GetPhysicsManagerPtr() == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::ApplyLayerCollisionMatrix()
{
    for (int i = 0; i < kLayerCount; ++i)
        for (int j = i; j < kLayerCount; ++j)
            gPhysicsScene->setGroupCollisionFlag((NxU16)i, (NxU16)j, ((m_LayerCollisionMatrix[i] >> j) & 1u) != 0);
}

// ---- Reports. ----

void PhysicsManager::InstallReports()
{
    if (gPhysicsScene == nullptr)
        return;
    ReleaseReports();
    m_TriggerReport = std::make_unique<TriggerMessage>(m_Triggers);
    m_ContactReport = std::make_unique<ContactMessage>(m_Collisions);
    m_JointReport = std::make_unique<BrokenJointMessage>(m_JointBreaks);
    gPhysicsScene->setUserTriggerReport(m_TriggerReport.get());
    gPhysicsScene->setUserContactReport(m_ContactReport.get());
    gPhysicsScene->setUserNotify(m_JointReport.get());
}

void PhysicsManager::ReleaseReports()
{
    // Another manager's reports on the scene are left alone.
    if (gPhysicsScene != nullptr)
    {
        if (m_TriggerReport && gPhysicsScene->getUserTriggerReport() == m_TriggerReport.get())
            gPhysicsScene->setUserTriggerReport(nullptr);
        if (m_ContactReport && gPhysicsScene->getUserContactReport() == m_ContactReport.get())
            gPhysicsScene->setUserContactReport(nullptr);
        if (m_JointReport && gPhysicsScene->getUserNotify() == m_JointReport.get())
            gPhysicsScene->setUserNotify(nullptr);
    }
    m_TriggerReport.reset();
    m_ContactReport.reset();
    m_JointReport.reset();
}

// ---- Settings. ----

void PhysicsManager::SetGravity(const Vector3f& gravity)
{
    if (gPhysicsSDK == nullptr)
        return;
    m_Gravity = gravity;
    if (gPhysicsScene)
        gPhysicsScene->setGravity(gravity);
}

void PhysicsManager::SetBounceThreshold(float value)
{
    if (gPhysicsSDK)
        gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -value);
}

float PhysicsManager::GetBounceThreshold() const
{
    return gPhysicsSDK ? -gPhysicsSDK->getParameter(NX_BOUNCE_THRESHOLD) : -kNxDefaultBounceThreshold;
}

void PhysicsManager::SetSleepVelocity(float value)
{
    if (gPhysicsSDK)
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, value * value);
}

float PhysicsManager::GetSleepVelocity() const
{
    return gPhysicsSDK ? std::sqrt(gPhysicsSDK->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED))
                       : kNxDefaultSleepLinearVelocity;
}

void PhysicsManager::SetSleepAngularVelocity(float value)
{
    if (gPhysicsSDK)
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, value * value);
}

float PhysicsManager::GetSleepAngularVelocity() const
{
    return gPhysicsSDK ? std::sqrt(gPhysicsSDK->getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED))
                       : kNxDefaultSleepAngularVelocity;
}

void PhysicsManager::SetMaxAngularVelocity(float value)
{
    if (gPhysicsSDK)
        gPhysicsSDK->setParameter(NX_MAX_ANGULAR_VELOCITY, value);
}

float PhysicsManager::GetMaxAngularVelocity() const
{
    return gPhysicsSDK ? gPhysicsSDK->getParameter(NX_MAX_ANGULAR_VELOCITY) : kNxDefaultMaxAngularVelocity;
}

void PhysicsManager::SetMinPenetrationForPenalty(float value)
{
    if (gPhysicsSDK)
        gPhysicsSDK->setParameter(NX_SKIN_WIDTH, value);
}

float PhysicsManager::GetMinPenetrationForPenalty() const
{
    return gPhysicsSDK ? gPhysicsSDK->getParameter(NX_SKIN_WIDTH) : 1.0F;
}

void PhysicsManager::SetSolverIterationCount(int count)
{
    if (gPhysicsSDK == nullptr)
        return;
    m_SolverIterationCount = std::clamp(count, 1, 100);
}

// ---- Layer collision. ----

void PhysicsManager::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        ErrorString(FormatString("layer numbers must be between 0 and %d", kLayerCount));
        return;
    }
    EnsureLayerCollisionMatrix();
    if (gPhysicsScene)
        gPhysicsScene->setGroupCollisionFlag((NxU16)layer1, (NxU16)layer2, !ignore);
    if (ignore)
    {
        m_LayerCollisionMatrix[layer1] &= ~(1u << layer2);
        m_LayerCollisionMatrix[layer2] &= ~(1u << layer1);
    }
    else
    {
        m_LayerCollisionMatrix[layer1] |= 1u << layer2;
        m_LayerCollisionMatrix[layer2] |= 1u << layer1;
    }
}

bool PhysicsManager::GetIgnoreLayerCollision(int layer1, int layer2) const
{
    if (!IsLayer(layer1) || !IsLayer(layer2))
    {
        ErrorString(FormatString("layer numbers must be between 0 and %d", kLayerCount));
        return false;
    }
    if (gPhysicsScene == nullptr)
        return false;
    return !gPhysicsScene->getGroupCollisionFlag((NxU16)layer1, (NxU16)layer2);
}

// ---- Default material. ----

void PhysicsManager::SetDefaultMaterial(PhysicMaterial* material)
{
    m_DefaultMaterial = material;
    ApplyDefaultMaterial();
}

void PhysicsManager::ApplyDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial;
    if (gPhysicsScene == nullptr)
        return;
    NxMaterial* zero = gPhysicsScene->getMaterialFromIndex(0);
    if (zero == nullptr)
        return;
    NxMaterialDesc desc;
    if (m_CachedDefaultMaterial != nullptr && m_CachedDefaultMaterial->GetKitMaterial() != nullptr)
        m_CachedDefaultMaterial->GetKitMaterial()->saveToDesc(desc);
    else
        desc.dynamicFriction = desc.staticFriction = kDefaultKitFriction;
    zero->loadFromDesc(desc);
}

// ---- Hooks: the fixed step, the pose restore, interpolation and the zero step. The queries and the
// character controllers fill the others. ----

void PhysicsManager::UpdateCharacterControllers()
{
    CharacterController::UpdateAll();
}

void PhysicsManager::SetTransformMessagesEnabled(bool enabled)
{
    m_TransformMessagesEnabled = enabled;
    MessageHandler& handler = GetMessageHandler();
    for (int classID : m_ColliderClassIDs)
        handler.SetMessageEnabled(classID, kTransformChanged.messageID, enabled);
}

void PhysicsManager::AddToDepthBucket(ListNode<Rigidbody>& node, int depth)
{
    if (depth >= kDepthBucketCount - 1)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kDepthBucketCount - 1;
    }
    node.RemoveFromList();
    m_DepthBuckets[depth].push_back(node);
    ++gDepthBucketSerial;
}

void PhysicsManager::RemoveFromDepthBucket(ListNode<Rigidbody>& node)
{
    if (!node.IsInList())
        return;
    node.RemoveFromList();
    ++gDepthBucketSerial;
}

const std::vector<Rigidbody*>& PhysicsManager::WriteBackOrder()
{
    if (m_WriteBackOrderSerial != gDepthBucketSerial)
    {
        m_WriteBackOrder.clear();
        for (List<Rigidbody>& bucket : m_DepthBuckets)
            for (ListNode<Rigidbody>& node : bucket)
                m_WriteBackOrder.push_back(node.GetData());
        m_WriteBackOrderSerial = gDepthBucketSerial;
    }
    return m_WriteBackOrder;
}

void PhysicsManager::WriteBackPoses()
{
    // A body that is awake and not kinematic passes over the change of its own transform while the
    // messages are off (Rigidbody::TransformChanged): it is not sent it at all.
    const bool ownChangePassedOver = GetPhysicsManagerPtr() == this;
    // The receivers of the transform messages sent here are the engine's own components, which
    // leave the bodies as they are; should the buckets change all the same, the walk goes on over
    // the order rebuilt, from the same place.
    for (size_t i = 0;; ++i)
    {
        const std::vector<Rigidbody*>& order = WriteBackOrder();
        if (i >= order.size())
            break;
        // Only hints to the memory: what the bodies ahead will read is on its way while this one is
        // written (each body's objects lie apart from the others').
        if (i + 3 * kWriteBackStage < order.size())
            PrefetchBytes(order[i + 3 * kWriteBackStage], sizeof(Rigidbody));
        if (i + 2 * kWriteBackStage < order.size())
        {
            const Rigidbody& ahead = *order[i + 2 * kWriteBackStage];
            if (const NxActor* actor = ahead.GetActor())
                PrefetchBytes(actor, 256);
            if (const GameObject* go = ahead.GetGameObjectPtr())
                PrefetchBytes(go, sizeof(GameObject));
        }
        if (i + kWriteBackStage < order.size())
        {
            // Only for a body that will be written (asking fetches its sleep state as well).
            const Rigidbody& ahead = *order[i + kWriteBackStage];
            const NxActor* actor = ahead.GetActor();
            const GameObject* go = ahead.GetGameObjectPtr();
            if (actor != nullptr && go != nullptr && !actor->isSleeping())
            {
                if (const Transform* transform = go->GetTransformPtr())
                    PrefetchBytes(transform, sizeof(Transform));
                if (go->GetComponentCount() != 0)
                    PrefetchBytes(go->GetComponentContainer().data(), go->GetComponentCount() * sizeof(GameObject::ComponentPair));
            }
        }
        Rigidbody& body = *order[i];
        NxActor* actor = body.GetActor();
        // A sleeping body did not move: it is passed over before its transform is looked up.
        if (actor == nullptr || actor->isSleeping())
            continue;
        Transform* transform = body.GetTransformPtr();
        if (transform == nullptr || (body.GetIsKinematic() && body.GetMovedByTransform()))
            continue;
        // One pose read gives both (each of the position and rotation getters reads it whole).
        const NxMat34 pose = actor->getGlobalPose();
        if (ownChangePassedOver && !body.GetIsKinematic())
            transform->SetPositionAndRotation(pose.t, pose.GetQuat(), body);
        else
            transform->SetPositionAndRotation(pose.t, pose.GetQuat());
    }
}

void PhysicsManager::RestoreInterpolatedPoses()
{
    if (gPhysicsSDK == nullptr)
        return;
    for (ListNode<Rigidbody>& node : m_InterpolatedBodies)
    {
        Rigidbody& body = *node.GetData();
        NxActor* actor = body.GetActor();
        Transform* transform = body.GetTransformPtr();
        if (actor == nullptr || transform == nullptr || actor->isSleeping())
            continue;
        transform->SetPositionAndRotationSilently(actor->getGlobalPosition(), actor->getGlobalOrientationQuat());
    }
}

void PhysicsManager::FixedUpdate()
{
    if (gPhysicsSDK == nullptr || gPhysicsScene == nullptr)
        return;
    for (ListNode<Rigidbody>& node : m_InterpolatedBodies)
    {
        Rigidbody& body = *node.GetData();
        Rigidbody::Interpolation& state = body.GetInterpolationState();
        state.skip = false;
        if (body.GetInterpolation() == 1 && body.GetActor() != nullptr)
        {
            state.position = body.GetActor()->getGlobalPosition();
            state.rotation = body.GetActor()->getGlobalOrientationQuat();
        }
    }
    if (gInactivePhysicsScene != nullptr)
        gInactivePhysicsScene->flushCaches();
    TimeManager* time = GetTimeManagerPtr();
    gPhysicsScene->simulate(time != nullptr ? time->GetFixedDeltaTime() : 0.02F);
    gPhysicsScene->flushStream();
    gPhysicsScene->fetchResults(NX_RIGID_BODY_FINISHED, true);

    // Parents first: a child body's pose is written after its parent moved it. Every body here has
    // its actor in the active scene: when all of them sleep, none is written.
    SetTransformMessagesEnabled(false);
    if (gPhysicsScene->hasAwakeBodies())
        WriteBackPoses();
    SetTransformMessagesEnabled(true);

    SetDestroyImmediateLocked(true);
    DeliverTriggerMessages();
    DeliverCollisionMessages();
    DeliverJointBreakMessages();
    SetDestroyImmediateLocked(false);
}

void PhysicsManager::InterpolateRigidbodies()
{
    if (gPhysicsSDK == nullptr)
        return;
    TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
        return;
    const float elapsed = (float)(time->GetCurTime() - time->GetFixedTime());
    const float fixedDelta = time->GetFixedDeltaTime();
    const float t = fixedDelta > 0.0F ? std::clamp(elapsed / fixedDelta, 0.0F, 1.0F) : 1.0F;
    SetTransformMessagesEnabled(false);
    for (ListNode<Rigidbody>& node : m_InterpolatedBodies)
    {
        Rigidbody& body = *node.GetData();
        NxActor* actor = body.GetActor();
        Transform* transform = body.GetTransformPtr();
        const Rigidbody::Interpolation& state = body.GetInterpolationState();
        if (actor == nullptr || transform == nullptr || state.skip || actor->isSleeping())
            continue;
        const Vector3f position = actor->getGlobalPosition();
        const Quaternionf rotation = actor->getGlobalOrientationQuat();
        if (body.GetInterpolation() == 1)
            transform->SetPositionAndRotation(Lerp(state.position, position, t), Slerp(state.rotation, rotation, t));
        else if (body.GetInterpolation() == 2)
            transform->SetPositionAndRotation(position + actor->getLinearVelocity() * elapsed,
                                              ExtrapolationRotation(actor->getAngularVelocity(), elapsed) * rotation);
    }
    SetTransformMessagesEnabled(true);
}

Quaternionf PhysicsManager::ExtrapolationRotation(const Vector3f& angularVelocity, float time)
{
    const float a = Magnitude(angularVelocity);
    if (a <= 1e-5F)
        return Quaternionf(0, 0, 0, 1);
    const float h = a * time * 0.5F;
    const Vector3f axis = angularVelocity / a * std::sin(h);
    return NormalizeSafe(Quaternionf(axis.x, axis.y, axis.z, std::cos(h)));
}

void PhysicsManager::DeliverTriggerMessages()
{
    // Entries name colliders by pointer: a collider that released its shape since the kit reported
    // took its entries out of the queue (ForgetReports), and immediate destruction is locked while
    // these are delivered, so every pointer here is alive and the trigger's message goes to the
    // entry's own colliders. After that message the receivers are found again by instance ID, as
    // a script may deactivate or destroy (deferred) anything; while no instance ID has been
    // released since, the entry's pointers are still what the IDs name, and the look-ups (two of
    // them for every trigger touched in every step) are skipped.
    TriggerQueue triggers;
    triggers.swap(m_Triggers);
    for (const TriggerEntry& entry : triggers)
    {
        const MessageIdentifier& message =
            entry.status == NX_TRIGGER_ON_ENTER ? kTriggerEnter : entry.status == NX_TRIGGER_ON_LEAVE ? kTriggerExit : kTriggerStay;
        const int triggerID = entry.triggerCollider != nullptr ? entry.triggerCollider->GetInstanceID() : 0;
        const int otherID = entry.otherCollider != nullptr ? entry.otherCollider->GetInstanceID() : 0;
        const size_t releases = Object::GetInstanceIDReleaseCount();
        // An object none of whose components takes the message (most bodies a trigger meets have
        // scripts for other messages only) is not walked.
        auto takes = [&message](const Component* receiver) {
            Talmar::GameObject* go = receiver->GetGameObjectPtr();
            return go != nullptr && go->TakesTriggerMessage(message);
        };
        if (entry.triggerCollider != nullptr && takes(entry.triggerCollider))
        {
            MessageData data = MessageData::FromObject(entry.otherCollider, CLASS_Collider);
            entry.triggerCollider->SendMessageAny(message, data);
        }
        const bool unchanged = Object::GetInstanceIDReleaseCount() == releases;
        auto collider = [unchanged](Collider* held, int id) {
            return unchanged ? held : dynamic_pptr_cast<Collider>(Object::IDToPointer(id));
        };
        Collider* other = collider(entry.otherCollider, otherID);
        if (other == nullptr)
            continue;
        Component* target = other->GetRigidbody() != nullptr ? static_cast<Component*>(other->GetRigidbody()) : other;
        if (!takes(target))
            continue;
        MessageData data = MessageData::FromObject(collider(entry.triggerCollider, triggerID), CLASS_Collider);
        target->SendMessageAny(message, data);
    }
}

void PhysicsManager::DeliverCollisionMessages()
{
    CollisionQueue collisions;
    collisions.swap(m_Collisions);
    const struct
    {
        int flag;
        const MessageIdentifier* message;
    } kinds[] = {{NX_NOTIFY_ON_START_TOUCH, &kCollisionEnter}, {NX_NOTIFY_ON_END_TOUCH, &kCollisionExit},
                 {NX_NOTIFY_ON_TOUCH, &kCollisionStay}};
    for (Collision& record : collisions)
    {
        // The receivers by instance ID: a script may deactivate or destroy (deferred) anything.
        auto idOf = [](Component* rigidbody, Component* collider) {
            return rigidbody != nullptr ? rigidbody->GetInstanceID() : collider != nullptr ? collider->GetInstanceID() : 0;
        };
        const int receiverA = idOf(static_cast<Component*>(record.rigidbodyA), record.colliderA);
        const int receiverB = idOf(static_cast<Component*>(record.rigidbodyB), record.colliderB);
        for (const auto& kind : kinds)
        {
            if ((record.flags & kind.flag) == 0)
                continue;
            for (int side = 0; side < 2; ++side)
            {
                Component* receiver = dynamic_pptr_cast<Component>(Object::IDToPointer(side == 0 ? receiverA : receiverB));
                if (receiver == nullptr)
                    continue;
                record.flipped = (unsigned char)side;
                MessageData data = MessageData::Pointer(&record, ClassID_Collision);
                receiver->SendMessageAny(*kind.message, data);
            }
        }
    }
}

void PhysicsManager::DeliverJointBreakMessages()
{
    JointBreakQueue breaks;
    breaks.swap(m_JointBreaks);
    for (const JointBreakEntry& entry : breaks)
    {
        Component* joint = dynamic_pptr_cast<Component>(PPtr<Object>::FromInstanceID(entry.jointInstanceID).Deref());
        if (joint == nullptr)
            continue;
        if (joint->IsActive())
        {
            MessageData data = MessageData::Float(entry.breakForce);
            joint->SendMessageAny(kJointBreak, data);
        }
        joint = dynamic_pptr_cast<Component>(Object::IDToPointer(entry.jointInstanceID));
        if (joint != nullptr && joint->GetGameObjectPtr() != nullptr)
        {
            SetDestroyImmediateLocked(false);
            DestroyObjectImmediate(joint, true);
            SetDestroyImmediateLocked(true);
        }
    }
}

void PhysicsManager::ForgetReports(const Talmar::Component* object)
{
    if (object == nullptr)
        return;
    std::erase_if(m_Triggers, [object](const TriggerEntry& entry) {
        return entry.triggerCollider == object || entry.otherCollider == object;
    });
    m_Collisions.remove_if([object](const Collision& record) {
        if (record.colliderA == object || record.colliderB == object || record.rigidbodyA == object ||
            record.rigidbodyB == object)
            return true;
        for (const ContactPoint& contact : record.contacts)
            if (contact.thisCollider == object || contact.otherCollider == object)
                return true;
        return false;
    });
}

void PhysicsManager::SimulateZeroStep()
{
    if (gPhysicsSDK == nullptr || gPhysicsScene == nullptr)
        return;
    // The reports stay queued: they are delivered after the next fixed step.
    gPhysicsScene->simulate(0.0F);
    gPhysicsScene->flushStream();
    gPhysicsScene->fetchResults(NX_RIGID_BODY_FINISHED, true);
}

void PhysicsManager::RecreateSceneIfEmpty()
{
    if (gPhysicsSDK == nullptr || gPhysicsScene == nullptr)
        return;
    if (gPhysicsScene->getNbActors() != 0 || gPhysicsScene->getNbStaticShapes() != 0 || gPhysicsScene->getNbJoints() != 0)
        return;
    std::vector<std::pair<PhysicMaterial*, NxMaterialDesc>> saved = ReleaseMaterials();
    ReleaseReports();
    gPhysicsSDK->releaseScene(*gPhysicsScene);
    gPhysicsScene = nullptr;
    CreateScenes();
    if (gPhysicsScene == nullptr)
        return;
    InstallReports();
    for (auto& [material, desc] : saved)
    {
        material->AdoptKitMaterial(gPhysicsScene->createMaterial(desc));
        material->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
    AwakeAfterLoad(kDefaultAwakeFromLoad);
    const BuildSettings* build = GetBuildSettingsPtr();
    if (build != nullptr && build->GetIntVersion() >= ParseVersionString("2.7a1"))
    {
        gPhysicsSDK->setParameter(NX_CONTINUOUS_CD, 1.0F);
        gPhysicsSDK->setParameter(NX_CCD_EPSILON, 0.01F);
    }
}
